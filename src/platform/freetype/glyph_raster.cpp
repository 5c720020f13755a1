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

// Each pixel of the smaller picture is the average of the area of the
// larger one it covers (the channels are premultiplied, so averaging them
// keeps the edges right).
GlyphImage Scaled(const GlyphImage& from, double scale) {
  if (scale == 1.0 || from.Empty()) return from;
  GlyphImage to;
  to.left = static_cast<int>(std::lround(from.left * scale));
  to.top = static_cast<int>(std::lround(from.top * scale));
  to.width = std::max(1, static_cast<int>(std::lround(from.width * scale)));
  to.height = std::max(1, static_cast<int>(std::lround(from.height * scale)));
  const bool colour = !from.colour.empty();
  const auto size = static_cast<std::size_t>(to.width) * static_cast<std::size_t>(to.height);
  (colour ? to.colour.resize(size) : to.coverage.resize(size));
  const double sx = static_cast<double>(from.width) / to.width;
  const double sy = static_cast<double>(from.height) / to.height;
  for (int y = 0; y < to.height; ++y) {
    const int y0 = static_cast<int>(y * sy), y1 = std::max(y0 + 1, static_cast<int>((y + 1) * sy));
    for (int x = 0; x < to.width; ++x) {
      const int x0 = static_cast<int>(x * sx),
                x1 = std::max(x0 + 1, static_cast<int>((x + 1) * sx));
      double sum[4] = {0, 0, 0, 0};
      int n = 0;
      for (int yy = y0; yy < std::min(y1, from.height); ++yy) {
        for (int xx = x0; xx < std::min(x1, from.width); ++xx, ++n) {
          const auto at = static_cast<std::size_t>(yy * from.width + xx);
          if (colour) {
            for (int c = 0; c < 4; ++c) sum[c] += (from.colour[at] >> (8 * c)) & 0xFF;
          } else {
            sum[0] += from.coverage[at];
          }
        }
      }
      const auto at = static_cast<std::size_t>(y * to.width + x);
      n = std::max(n, 1);
      if (colour) {
        std::uint32_t pixel = 0;
        for (int c = 0; c < 4; ++c)
          pixel |= static_cast<std::uint32_t>(std::lround(sum[c] / n)) << (8 * c);
        to.colour[at] = pixel;
      } else {
        to.coverage[at] = static_cast<std::uint8_t>(std::lround(sum[0] / n));
      }
    }
  }
  return to;
}

}  // namespace

GlyphImage RenderGlyph(FT_Face face, unsigned index, int pixels) {
  double scale = 1.0;
  if (!SetSize(face, pixels, scale) || FT_Load_Glyph(face, index, kLoadFlags | FT_LOAD_COLOR) != 0)
    return {};
  if (face->glyph->format != FT_GLYPH_FORMAT_BITMAP &&
      FT_Render_Glyph(face->glyph, FT_RENDER_MODE_LIGHT) != 0)
    return {};
  return Scaled(Copy(face->glyph), scale);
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

std::uint32_t Blend(std::uint32_t under, std::uint32_t fore, unsigned coverage) {
  std::uint32_t out = 0xFF000000u;
  for (const int shift : {0, 8, 16}) {
    const int d = static_cast<int>((under >> shift) & 0xFF);
    const int f = static_cast<int>((fore >> shift) & 0xFF);
    const int c = d + ((f - d) * static_cast<int>(coverage) + (f >= d ? 127 : -127)) / 255;
    out |= static_cast<std::uint32_t>(c) << shift;
  }
  return out;
}

std::uint32_t Over(std::uint32_t under, std::uint32_t colour) {
  const unsigned alpha = colour >> 24;
  std::uint32_t out = 0xFF000000u;
  for (const int shift : {0, 8, 16}) {
    const unsigned d = (under >> shift) & 0xFF;
    const unsigned s = (colour >> shift) & 0xFF;
    out |= std::min(255u, s + (d * (255 - alpha) + 127) / 255) << shift;
  }
  return out;
}

void DrawGlyph(std::uint32_t* bits, int width, int height, const GlyphImage& glyph, int left,
               int top, std::uint32_t fore) {
  const bool colour = !glyph.colour.empty();
  for (int row = std::max(0, -top); row < glyph.height && top + row < height; ++row) {
    std::uint32_t* out = bits + static_cast<std::ptrdiff_t>(top + row) * width;
    for (int col = std::max(0, -left); col < glyph.width && left + col < width; ++col) {
      const auto at = static_cast<std::size_t>(row * glyph.width + col);
      if (colour) {
        if ((glyph.colour[at] >> 24) != 0)
          out[left + col] = Over(out[left + col], glyph.colour[at]);
      } else if (glyph.coverage[at] != 0) {
        out[left + col] = Blend(out[left + col], fore, glyph.coverage[at]);
      }
    }
  }
}

}  // namespace platform::freetype
