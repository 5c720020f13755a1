// SPDX-License-Identifier: MIT
#pragma once

#include "platform/win32/win32_api.h"

#include <cstdint>
#include <functional>

namespace platform::win32 {

// A top-down 32-bit DIB section of w x h pixels (the layout of a surface's
// rows), or null.
HBITMAP CreateTopDownDib(HDC dc, int w, int h, void** bits);

// The pixels of a surface (or of its device companion), row by row.
struct PixelBuffer {
  std::uint32_t* bits = nullptr;
  int width = 0;
  int height = 0;
};

// Draws with GDI over the part of area that lies inside the buffer: those
// pixels are copied into a DIB section selected into dc, draw runs with
// area's top-left corner at (originX, originY) of dc, and the pixels come
// back with the top byte set that GDI clears. False, drawing nothing, when
// no part of area lies inside.
bool DrawOver(HDC dc, const PixelBuffer& buffer, const RECT& area,
              const std::function<void(HDC dc, int originX, int originY)>& draw);

}  // namespace platform::win32
