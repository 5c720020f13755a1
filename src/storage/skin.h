// SPDX-License-Identifier: MIT
#pragma once

#include <string>

namespace storage {

// The six values of a ".skin" file, in file order.
struct SkinRecord {
  std::string title;
  std::string skinpath;
  std::string moji;
  std::string banner;
  std::string anime;
  std::string menu;
};

struct SkinState {
  SkinRecord pendingSkin;
  std::string activeSkinTitle;
};

}  // namespace storage
