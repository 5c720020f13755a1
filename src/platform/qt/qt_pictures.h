// SPDX-License-Identifier: MIT
#pragma once

#include <optional>
#include <string>

#include "platform/pictures.h"

namespace platform::qt {

// Limits that make an absurd or corrupt picture fail at once instead of
// taking the memory and time of a huge decode.
constexpr std::size_t kMaxPictureFileBytes = 64u << 20;
constexpr int kMaxPictureSide = 16384;
constexpr long long kMaxPicturePixels = 32LL << 20;

// A picture from the bytes of a file: Windows bitmaps through the shared
// codec (so a saved bar loads back exactly), other formats through Qt's
// image readers. Transparent pixels come out white, the colour the
// launcher's pictures are AND-copied onto.
std::optional<Surface> DecodePicture(const std::string& bytes);

class QtPictures : public Pictures {
 public:
  std::optional<Surface> LoadPicture(const std::string& path) override;
};

}  // namespace platform::qt
