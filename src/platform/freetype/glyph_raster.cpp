// SPDX-License-Identifier: MIT
#include "platform/freetype/glyph_raster.h"

#include <algorithm>
#include <cmath>
#include <cstddef>

#include "platform/freetype/face_file.h"

namespace platform::freetype {

namespace {

bool SetSize(FT_Face face, int pixels, double& scale) {
  scale = 1.0;
  if (FT_IS_SCALABLE(face)) {
    if (face->size != nullptr && face->size->metrics.y_ppem == pixels) return true;
    return FT_Set_Pixel_Sizes(face, 0, static_cast<FT_UInt>(pixels)) == 0;
  }
  if (face->num_fixed_sizes <= 0) return false;
  // The smallest strike at least as large as asked, else the largest:
  // scaled down, a picture stays sharp.
  const FT_Pos wanted = static_cast<FT_Pos>(pixels) * 64;
  auto ppem = [face](int i) { return face->available_sizes[i].y_ppem; };
  int best = -1;
  for (int i = 0; i < face->num_fixed_sizes; ++i) {
    if (ppem(i) >= wanted && (best < 0 || ppem(i) < ppem(best))) best = i;
  }
  if (best < 0) {
    best = 0;
    for (int i = 1; i < face->num_fixed_sizes; ++i) {
      if (ppem(i) > ppem(best)) best = i;
    }
  }
  if (FT_Select_Size(face, best) != 0) return false;
  scale = pixels * 64.0 / static_cast<double>(face->available_sizes[best].y_ppem);
  return true;
}

std::uint8_t CoverageAt(const FT_Bitmap& bitmap, int row, int col) {
  const unsigned char* line = bitmap.buffer + static_cast<std::ptrdiff_t>(row) * bitmap.pitch;
  switch (bitmap.pixel_mode) {
    case FT_PIXEL_MODE_MONO:
      return (line[col / 8] & (0x80 >> (col % 8))) != 0 ? 255 : 0;
    case FT_PIXEL_MODE_GRAY:
      return bitmap.num_grays == 256
                 ? line[col]
                 : static_cast<std::uint8_t>(line[col] * 255 / std::max(1, bitmap.num_grays - 1));
    default:
      return 0;
  }
}

// FreeType's BGRA is premultiplied already.
std::uint32_t ColourAt(const FT_Bitmap& bitmap, int row, int col) {
  const unsigned char* p =
      bitmap.buffer + static_cast<std::ptrdiff_t>(row) * bitmap.pitch + col * 4;
  return static_cast<std::uint32_t>(p[3]) << 24 | static_cast<std::uint32_t>(p[2]) << 16 |
         static_cast<std::uint32_t>(p[1]) << 8 | p[0];
}

// The bitmap at its own size.
GlyphImage Copy(const FT_GlyphSlot slot) {
  const FT_Bitmap& bitmap = slot->bitmap;
  GlyphImage image;
  image.left = slot->bitmap_left;
  image.top = slot->bitmap_top;
  image.width = static_cast<int>(bitmap.width);
  image.height = static_cast<int>(bitmap.rows);
  const auto size = static_cast<std::size_t>(image.width) * static_cast<std::size_t>(image.height);
  const bool colour = bitmap.pixel_mode == FT_PIXEL_MODE_BGRA;
  (colour ? image.colour.resize(size) : image.coverage.resize(size));
  for (int row = 0; row < image.height; ++row) {
    for (int col = 0; col < image.width; ++col) {
      const auto at = static_cast<std::size_t>(row * image.width + col);
      if (colour) {
        image.colour[at] = ColourAt(bitmap, row, col);
      } else {
        image.coverage[at] = CoverageAt(bitmap, row, col);
      }
    }
  }
  return image;
}

}  // namespace

GlyphImage RenderGlyph(FT_Face face, unsigned index, int pixels) {
  double scale = 1.0;
  if (!SetSize(face, pixels, scale) || FT_Load_Glyph(face, index, kLoadFlags | FT_LOAD_COLOR) != 0)
    return {};
  if (face->glyph->format != FT_GLYPH_FORMAT_BITMAP &&
      FT_Render_Glyph(face->glyph, FT_RENDER_MODE_LIGHT) != 0)
    return {};
  return ScaledGlyph(Copy(face->glyph), scale);
}

GlyphImage MissingBox(int pixels) {
  GlyphImage box;
  box.width = std::max(3, pixels * 3 / 5);
  box.height = std::max(3, pixels * 7 / 10);
  box.left = std::max(1, pixels / 10);
  box.top = box.height;
  box.coverage.assign(static_cast<std::size_t>(box.width * box.height), 0);
  for (int y = 0; y < box.height; ++y) {
    for (int x = 0; x < box.width; ++x) {
      if (x == 0 || y == 0 || x == box.width - 1 || y == box.height - 1)
        box.coverage[static_cast<std::size_t>(y * box.width + x)] = 255;
    }
  }
  return box;
}

}  // namespace platform::freetype
