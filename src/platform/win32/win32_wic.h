// SPDX-License-Identifier: MIT
#pragma once

#include "platform/win32/win32_api.h"

#include <wincodec.h>

#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

namespace platform::win32 {

// A picture file's pixels as the imaging component decodes it: rows of
// four bytes a pixel in the format asked (blue, green, red, alpha; straight
// or premultiplied).
struct WicPixels {
  int width = 0;
  int height = 0;
  std::vector<std::uint8_t> bytes;
};

// The first frame of the picture in bytes (PNG, JPEG, GIF, TIFF, ICO,
// compressed BMP), or none when it is no picture the component reads or is
// absurdly large.
std::optional<WicPixels> DecodeWithWic(std::string_view bytes, const GUID& format);

}  // namespace platform::win32
