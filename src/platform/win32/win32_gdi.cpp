// SPDX-License-Identifier: MIT
#include "platform/win32/win32_gdi.h"

#include <algorithm>
#include <cstring>

namespace platform::win32 {

HBITMAP CreateTopDownDib(HDC dc, int w, int h, void** bits) {
  BITMAPINFO info{};
  info.bmiHeader.biSize = sizeof info.bmiHeader;
  info.bmiHeader.biWidth = w;
  // The negative height puts the top row first.
  info.bmiHeader.biHeight = -h;
  info.bmiHeader.biPlanes = 1;
  info.bmiHeader.biBitCount = 32;
  info.bmiHeader.biCompression = BI_RGB;
  return CreateDIBSection(dc, &info, DIB_RGB_COLORS, bits, nullptr, 0);
}

bool DrawOver(HDC dc, const PixelBuffer& buffer, const RECT& area,
              const std::function<void(HDC dc, int originX, int originY)>& draw) {
  // In a buffer 100 wide, an area from x -10 to 22 gives left 0 and w 22, and draw gets originX
  // -10, so the outside part is clipped, not squeezed.
  const int left = std::max(0, static_cast<int>(area.left));
  const int top = std::max(0, static_cast<int>(area.top));
  const int right = std::min(buffer.width, static_cast<int>(area.right));
  const int bottom = std::min(buffer.height, static_cast<int>(area.bottom));
  if (!buffer.bits || right <= left || bottom <= top) return false;
  const int w = right - left;
  const int h = bottom - top;
  void* dibBits = nullptr;
  HBITMAP bitmap = CreateTopDownDib(dc, w, h, &dibBits);
  if (!bitmap) return false;
  auto* pixels = static_cast<std::uint32_t*>(dibBits);
  for (int row = 0; row < h; ++row) {
    std::memcpy(pixels + static_cast<std::size_t>(row) * w,
                buffer.bits + static_cast<std::size_t>(top + row) * buffer.width + left,
                static_cast<std::size_t>(w) * 4);
  }
  HGDIOBJ old = SelectObject(dc, bitmap);
  draw(dc, static_cast<int>(area.left) - left, static_cast<int>(area.top) - top);
  // GDI may batch its calls; they must finish before the bits are read directly.
  GdiFlush();
  for (int row = 0; row < h; ++row) {
    std::uint32_t* target = buffer.bits + static_cast<std::size_t>(top + row) * buffer.width + left;
    const std::uint32_t* source = pixels + static_cast<std::size_t>(row) * w;
    for (int col = 0; col < w; ++col) target[col] = source[col] | 0xFF000000u;
  }
  // A bitmap still selected into a device context cannot be deleted.
  SelectObject(dc, old);
  DeleteObject(bitmap);
  return true;
}

}  // namespace platform::win32
