// SPDX-License-Identifier: MIT
#pragma once

#include <string>

namespace platform::freetype {

// Where fontconfig says a face lives: a file and the face's index in it.
struct FaceLocation {
  std::string file;
  int index = 0;
  std::string family;  // the family the face gives first
  bool operator==(const FaceLocation&) const = default;
};

}  // namespace platform::freetype
