// SPDX-License-Identifier: MIT
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

// A glyph picture's box at its strike's size, in pixels: bearings from the
// pen, up from the baseline.
struct BitmapMetrics {
  int width = 0;
  int height = 0;
  int bearingX = 0;
  int bearingY = 0;
  int advance = 0;
};

// Where a glyph's picture lies in a colour bitmap face's data table: bytes
// [offset, offset + length) of it, in the image format given.
struct BitmapPlace {
  int ppem = 0;  // the strike's size
  std::uint32_t offset = 0;
  std::uint32_t length = 0;
  int imageFormat = 0;
  std::optional<BitmapMetrics> metrics;  // when the index holds them, not the data
};

// The index of a face's colour bitmaps (its CBLC table): which strikes it
// has and where each glyph's picture lies in the data table (CBDT). Only the
// index is kept; the data, megabytes for an emoji face, is read a glyph at a
// time.
class ColourBitmapIndex {
 public:
  // Empty when the bytes are no index this reader knows.
  static std::optional<ColourBitmapIndex> Read(std::string bytes);

  // The glyph's place in the strike nearest above pixels (else the largest:
  // scaled down, a picture stays sharp), or none when no strike has it.
  std::optional<BitmapPlace> Find(std::uint16_t glyph, int pixels) const;

 private:
  struct Strike {
    std::uint32_t arrayOffset = 0;
    std::uint32_t subtables = 0;
    std::uint16_t first = 0;
    std::uint16_t last = 0;
    int ppem = 0;
  };
  std::optional<BitmapPlace> FindIn(const Strike& strike, std::uint16_t glyph) const;

  std::string bytes_;
  std::vector<Strike> strikes_;
};

// A glyph's picture as the data table holds it: its box and a PNG file.
struct ColourBitmap {
  BitmapMetrics metrics;
  std::string_view png;
};

// Reads the picture at place from the bytes there (length of them).
std::optional<ColourBitmap> ReadColourBitmap(const BitmapPlace& place, std::string_view data);

}  // namespace platform
