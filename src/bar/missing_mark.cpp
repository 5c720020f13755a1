// SPDX-License-Identifier: MIT
// The missing-target mark, drawn by sampling its shape: the same shape at
// any scale, smooth at the device's resolution.
#include "bar/missing_mark.h"

#include <cmath>
#include <cstdint>

namespace bar {

namespace {

// In logical pixels from the slot's left edge: the disc stays clear of the
// frame's right and top lines.
constexpr int kMarkLeft = 18;
constexpr int kMarkTop = 2;
constexpr int kMarkSize = 11;
constexpr double kCentreX = kMarkLeft + kMarkSize / 2.0;
constexpr double kCentreY = kMarkTop + kMarkSize / 2.0;
constexpr double kRadius = kMarkSize / 2.0;
constexpr double kArm = 2.6;        // half the length of each stroke
constexpr double kHalfWidth = 0.8;  // half the width of each stroke
constexpr std::uint32_t kRed = 0xFFD42020;
constexpr std::uint32_t kEdge = 0xFF7A0000;
constexpr std::uint32_t kWhite = 0xFFFFFFFF;
constexpr int kSamples = 4;  // per side of a pixel

enum class Ink { None, Edge, Red, White };

// What the mark shows at (x, y), logical units from its centre.
Ink InkAt(double x, double y) {
  const double r = std::hypot(x, y);
  if (r > kRadius) return Ink::None;
  if (r > kRadius - 0.7) return Ink::Edge;
  // The cross: two strokes along the diagonals.
  const double along1 = (x + y) / std::sqrt(2.0), across1 = (x - y) / std::sqrt(2.0);
  const bool onStroke = (std::abs(along1) <= kArm && std::abs(across1) <= kHalfWidth) ||
                        (std::abs(across1) <= kArm && std::abs(along1) <= kHalfWidth);
  return onStroke ? Ink::White : Ink::Red;
}

std::uint32_t Mix(std::uint32_t under, const int counts[4], int total) {
  const std::uint32_t inks[4] = {under, kEdge, kRed, kWhite};
  std::uint32_t out = 0xFF000000;
  for (int shift : {16, 8, 0}) {
    int sum = 0;
    for (int i = 0; i < 4; ++i) sum += counts[i] * static_cast<int>((inks[i] >> shift) & 0xFF);
    out |= static_cast<std::uint32_t>((sum + total / 2) / total) << shift;
  }
  return out;
}

// Paints the mark into a buffer of pixels that are 1/scale logical pixels
// wide, width pixels to a row.
void Paint(std::uint32_t* bits, int width, int height, int scale, int slotLeft) {
  const int x0 = (slotLeft + kMarkLeft) * scale, y0 = kMarkTop * scale;
  const int side = kMarkSize * scale;
  for (int py = y0; py < y0 + side && py < height; ++py) {
    for (int px = x0; px < x0 + side && px < width; ++px) {
      if (px < 0 || py < 0) continue;
      int counts[4] = {0, 0, 0, 0};
      for (int sy = 0; sy < kSamples; ++sy) {
        for (int sx = 0; sx < kSamples; ++sx) {
          const double lx = (px + (sx + 0.5) / kSamples) / scale - slotLeft - kCentreX;
          const double ly = (py + (sy + 0.5) / kSamples) / scale - kCentreY;
          ++counts[static_cast<int>(InkAt(lx, ly))];
        }
      }
      if (counts[0] == kSamples * kSamples) continue;
      std::uint32_t& pixel = bits[static_cast<std::size_t>(py) * width + px];
      pixel = Mix(pixel, counts, kSamples * kSamples);
    }
  }
}

}  // namespace

platform::PixelArea MissingMarkArea(int slotLeft) {
  return {slotLeft + kMarkLeft, kMarkTop, kMarkSize, kMarkSize};
}

void DrawMissingMark(platform::Surface& surface, int slotLeft) {
  const platform::PixelArea area = MissingMarkArea(slotLeft);
  Paint(surface.BitsChanging(area), surface.Width(), surface.Height(), 1, slotLeft);
  if (surface.Scale() > 1) {
    Paint(surface.DeviceBitsChanging(area), surface.DeviceWidth(), surface.DeviceHeight(),
          surface.Scale(), slotLeft);
  }
}

}  // namespace bar
