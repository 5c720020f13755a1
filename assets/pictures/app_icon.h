// SPDX-License-Identifier: MIT
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace assets {

// The program's own icon, for the desktop's menus, launchers and window
// lists: the logo's rocket climbing through the default look's day sky.
// It is one drawing made of a few plain shapes, given both as SVG text
// (the scalable icon) and as pixels at any size, so the two agree.

// Straight (not premultiplied) RGBA, row by row from the top.
struct RgbaImage {
  int width = 0;
  int height = 0;
  std::vector<std::uint8_t> rgba;  // width * height * 4 bytes
};

// The drawing as an SVG document, 64 x 64 units. It uses only shapes,
// linear gradients and transforms, which every icon renderer reads.
std::string AppIconSvg();

// The drawing rasterised at size x size pixels, with soft edges and a
// transparent outside.
RgbaImage DrawAppIcon(int size);

}  // namespace assets
