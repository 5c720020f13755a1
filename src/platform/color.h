// SPDX-License-Identifier: MIT
#pragma once

#include <cstdint>

namespace platform {

// A colour as 0x00RRGGBB. Surfaces store every pixel with the top byte set
// (0xFFRRGGBB) so that a backend can show the buffer as it is; raster
// operations keep that byte set.
using Color = std::uint32_t;

constexpr Color Rgb(int r, int g, int b) {
  return (static_cast<Color>(r & 0xFF) << 16) | (static_cast<Color>(g & 0xFF) << 8) |
         static_cast<Color>(b & 0xFF);
}
constexpr int RedOf(Color c) {
  return static_cast<int>((c >> 16) & 0xFF);
}
constexpr int GreenOf(Color c) {
  return static_cast<int>((c >> 8) & 0xFF);
}
constexpr int BlueOf(Color c) {
  return static_cast<int>(c & 0xFF);
}

constexpr Color kBlack = Rgb(0, 0, 0);
constexpr Color kWhite = Rgb(255, 255, 255);

// The desktop's colours that the launcher's surfaces and tiles take.
enum class SystemColor {
  Menu,           // background of the bar, the empty-slot tile, the menu rows
  ButtonFace,     // background of the drop-down menu surface
  ActiveCaption,  // the hover tint
  Window,         // what clearing the pressed tile fills with
  WindowText,     // text colour of the group tabs
};

}  // namespace platform
