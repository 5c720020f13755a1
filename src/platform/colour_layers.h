// SPDX-License-Identifier: MIT
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace platform {

// One layer of a colour glyph: an outline glyph of the face filled in a
// colour of the face's first palette (0xAARRGGBB, straight alpha), or in
// the text's colour.
struct ColourLayer {
  std::uint16_t glyph = 0;
  std::uint32_t colour = 0;
  bool textColour = false;
};

// The layered colour glyphs of a face (its COLR table's base glyphs and
// layers with the CPAL table's first palette): what the Windows emoji face
// draws its pictures with. Gradients and the other paints of the table's
// later version are not read; such a face keeps the layers of the first
// version for programs that read no more.
class ColourLayers {
 public:
  // Empty when the bytes are no tables this reader knows.
  static std::optional<ColourLayers> Read(std::string colr, std::string cpal);

  // The glyph's layers, bottom first; none for a glyph drawn as it is.
  std::vector<ColourLayer> LayersOf(std::uint16_t glyph) const;

 private:
  std::string colr_;
  std::vector<std::uint32_t> palette_;
  std::size_t bases_ = 0, baseCount_ = 0, layers_ = 0, layerCount_ = 0;
};

}  // namespace platform
