// SPDX-License-Identifier: MIT
#include "platform/glyph_image.h"

#include <algorithm>
#include <cmath>
#include <cstddef>

namespace platform {

// Each pixel of the smaller picture is the average of the area of the
// larger one it covers (the channels are premultiplied, so averaging them
// keeps the edges right).
GlyphImage ScaledGlyph(const GlyphImage& from, double scale) {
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

}  // namespace platform
