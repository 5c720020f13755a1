// SPDX-License-Identifier: MIT
#include "platform/colour_layers.h"

#include <utility>

#include "platform/font_table.h"

namespace platform {

namespace {

constexpr std::uint16_t kTextColour = 0xFFFF;

}  // namespace

std::optional<ColourLayers> ColourLayers::Read(std::string colr, std::string cpal) {
  ColourLayers layers;
  const FontTable palettes(cpal);
  const std::uint16_t entries = palettes.U16(2);
  const std::uint16_t count = palettes.U16(4);
  const std::uint16_t records = palettes.U16(6);
  const std::uint32_t recordsAt = palettes.U32(8);
  const std::uint16_t first = palettes.U16(12);
  if (!palettes.Good() || palettes.U16(0) > 1 || count == 0 || first > records ||
      entries > records - first || !palettes.Has(recordsAt, std::size_t{records} * 4))
    return std::nullopt;
  for (std::uint16_t i = 0; i < entries; ++i) {
    // Blue, green, red, alpha.
    const std::size_t at = recordsAt + (std::size_t{first} + i) * 4;
    layers.palette_.push_back(static_cast<std::uint32_t>(palettes.U8(at + 3)) << 24 |
                              static_cast<std::uint32_t>(palettes.U8(at + 2)) << 16 |
                              static_cast<std::uint32_t>(palettes.U8(at + 1)) << 8 |
                              palettes.U8(at));
  }
  layers.colr_ = std::move(colr);
  const FontTable table(layers.colr_);
  layers.baseCount_ = table.U16(2);
  layers.bases_ = table.U32(4);
  layers.layers_ = table.U32(8);
  layers.layerCount_ = table.U16(12);
  if (!table.Good() || table.U16(0) > 1 || !table.Has(layers.bases_, layers.baseCount_ * 6) ||
      !table.Has(layers.layers_, layers.layerCount_ * 4))
    return std::nullopt;
  return layers;
}

std::vector<ColourLayer> ColourLayers::LayersOf(std::uint16_t glyph) const {
  const FontTable table(colr_);
  // The base glyphs are sorted.
  std::size_t lo = 0, hi = baseCount_;
  while (lo < hi) {
    const std::size_t mid = lo + (hi - lo) / 2;
    const std::uint16_t here = table.U16(bases_ + mid * 6);
    if (here < glyph) {
      lo = mid + 1;
    } else {
      hi = mid;
    }
  }
  std::vector<ColourLayer> found;
  if (lo >= baseCount_ || table.U16(bases_ + lo * 6) != glyph) return found;
  const std::size_t from = table.U16(bases_ + lo * 6 + 2);
  const std::size_t count = table.U16(bases_ + lo * 6 + 4);
  if (from > layerCount_ || count > layerCount_ - from) return found;
  for (std::size_t i = from; i < from + count; ++i) {
    ColourLayer layer;
    layer.glyph = table.U16(layers_ + i * 4);
    const std::uint16_t entry = table.U16(layers_ + i * 4 + 2);
    if (entry == kTextColour || entry >= palette_.size()) {
      layer.textColour = true;
    } else {
      layer.colour = palette_[entry];
    }
    found.push_back(layer);
  }
  return found;
}

}  // namespace platform
