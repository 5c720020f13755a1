// SPDX-License-Identifier: MIT
#include "platform/colour_bitmaps.h"

#include <algorithm>
#include <utility>

#include "platform/font_table.h"

namespace platform {

namespace {

constexpr std::size_t kHeader = 8;
constexpr std::size_t kStrikeSize = 48;
// More strikes or subtables than any face has would only be a damaged
// table to walk.
constexpr std::uint32_t kMostStrikes = 256;
constexpr std::uint32_t kMostSubtables = 65536;

BitmapMetrics BigMetrics(const FontTable& table, std::size_t at) {
  // height, width, horizontal bearings and advance; the vertical ones after
  // are for vertical text.
  return {table.U8(at + 1), table.U8(at), table.I8(at + 2), table.I8(at + 3), table.U8(at + 4)};
}

}  // namespace

std::optional<ColourBitmapIndex> ColourBitmapIndex::Read(std::string bytes) {
  ColourBitmapIndex index;
  index.bytes_ = std::move(bytes);
  const FontTable table(index.bytes_);
  const std::uint16_t major = table.U16(0);
  const std::uint32_t count = table.U32(4);
  if (!table.Good() || (major != 2 && major != 3) || count > kMostStrikes) return std::nullopt;
  for (std::uint32_t i = 0; i < count; ++i) {
    const std::size_t at = kHeader + i * kStrikeSize;
    Strike strike;
    strike.arrayOffset = table.U32(at);
    strike.subtables = table.U32(at + 8);
    strike.first = table.U16(at + 40);
    strike.last = table.U16(at + 42);
    strike.ppem = table.U8(at + 45);
    if (!table.Good()) return std::nullopt;
    if (strike.ppem > 0 && strike.subtables <= kMostSubtables &&
        table.Has(strike.arrayOffset, std::size_t{strike.subtables} * 8))
      index.strikes_.push_back(strike);
  }
  if (index.strikes_.empty()) return std::nullopt;
  return index;
}

std::optional<BitmapPlace> ColourBitmapIndex::Find(std::uint16_t glyph, int pixels) const {
  std::vector<const Strike*> order;
  for (const Strike& strike : strikes_) order.push_back(&strike);
  // Nearest above first, then the larger below before the smaller.
  std::sort(order.begin(), order.end(), [pixels](const Strike* a, const Strike* b) {
    const bool aAbove = a->ppem >= pixels, bAbove = b->ppem >= pixels;
    if (aAbove != bAbove) return aAbove;
    return aAbove ? a->ppem < b->ppem : a->ppem > b->ppem;
  });
  for (const Strike* strike : order) {
    if (glyph < strike->first || glyph > strike->last) continue;
    if (auto place = FindIn(*strike, glyph)) return place;
  }
  return std::nullopt;
}

std::optional<BitmapPlace> ColourBitmapIndex::FindIn(const Strike& strike,
                                                     std::uint16_t glyph) const {
  const FontTable table(bytes_);
  for (std::uint32_t i = 0; i < strike.subtables; ++i) {
    const std::size_t record = strike.arrayOffset + std::size_t{i} * 8;
    const std::uint16_t first = table.U16(record);
    const std::uint16_t last = table.U16(record + 2);
    if (glyph < first || glyph > last) continue;
    const std::size_t at = std::size_t{strike.arrayOffset} + table.U32(record + 4);
    const std::uint16_t indexFormat = table.U16(at);
    BitmapPlace place;
    place.ppem = strike.ppem;
    place.imageFormat = table.U16(at + 2);
    const std::uint32_t dataOffset = table.U32(at + 4);
    const std::size_t n = glyph - first;
    std::uint32_t start = 0, end = 0;
    switch (indexFormat) {
      case 1:  // an offset for each glyph and one past the last
        start = table.U32(at + 8 + n * 4);
        end = table.U32(at + 12 + n * 4);
        break;
      case 3:
        start = table.U16(at + 8 + n * 2);
        end = table.U16(at + 10 + n * 2);
        break;
      case 2: {  // pictures of one size and one box
        const std::uint32_t size = table.U32(at + 8);
        place.metrics = BigMetrics(table, at + 12);
        start = static_cast<std::uint32_t>(
            std::min<std::uint64_t>(std::uint64_t{size} * n, UINT32_MAX - std::uint64_t{size}));
        end = start + size;
        break;
      }
      case 4: {  // sorted pairs of glyph and offset, for sparse ranges
        const std::uint32_t count = table.U32(at + 8);
        if (!table.Has(at + 12, (std::size_t{count} + 1) * 4)) return std::nullopt;
        std::uint32_t lo = 0, hi = count;
        while (lo < hi) {
          const std::uint32_t mid = lo + (hi - lo) / 2;
          if (table.U16(at + 12 + std::size_t{mid} * 4) < glyph) {
            lo = mid + 1;
          } else {
            hi = mid;
          }
        }
        if (lo >= count || table.U16(at + 12 + std::size_t{lo} * 4) != glyph) return std::nullopt;
        start = table.U16(at + 14 + std::size_t{lo} * 4);
        end = table.U16(at + 18 + std::size_t{lo} * 4);
        break;
      }
      case 5: {  // one size and box, sparse: the glyphs are listed
        const std::uint32_t size = table.U32(at + 8);
        place.metrics = BigMetrics(table, at + 12);
        const std::uint32_t count = table.U32(at + 20);
        if (!table.Has(at + 24, std::size_t{count} * 2)) return std::nullopt;
        std::uint32_t found = count;
        for (std::uint32_t k = 0; k < count; ++k) {
          if (table.U16(at + 24 + std::size_t{k} * 2) == glyph) {
            found = k;
            break;
          }
        }
        if (found == count) return std::nullopt;
        start = static_cast<std::uint32_t>(
            std::min<std::uint64_t>(std::uint64_t{size} * found, UINT32_MAX - std::uint64_t{size}));
        end = start + size;
        break;
      }
      default:
        return std::nullopt;
    }
    if (!table.Good() || end <= start || dataOffset > UINT32_MAX - end) return std::nullopt;
    place.offset = dataOffset + start;
    place.length = end - start;
    return place;
  }
  return std::nullopt;
}

std::optional<ColourBitmap> ReadColourBitmap(const BitmapPlace& place, std::string_view data) {
  const FontTable table(data);
  ColourBitmap bitmap;
  std::size_t at = 0;
  switch (place.imageFormat) {
    case 17:  // small metrics, then the PNG's length and bytes
      bitmap.metrics = {table.U8(1), table.U8(0), table.I8(2), table.I8(3), table.U8(4)};
      at = 5;
      break;
    case 18:
      bitmap.metrics = BigMetrics(table, 0);
      at = 8;
      break;
    case 19:  // the box is in the index
      if (!place.metrics) return std::nullopt;
      bitmap.metrics = *place.metrics;
      break;
    default:
      return std::nullopt;
  }
  bitmap.png = table.Bytes(at + 4, table.U32(at));
  if (!table.Good() || bitmap.png.empty()) return std::nullopt;
  return bitmap;
}

}  // namespace platform
