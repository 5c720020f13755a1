// SPDX-License-Identifier: MIT
#pragma once

#include "platform/win32/win32_api.h"

#include <map>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

#include "platform/colour_bitmaps.h"
#include "platform/colour_layers.h"
#include "platform/glyph_image.h"
#include "platform/ligatures.h"

namespace platform::win32 {

// The colour glyphs of a face, read from its own tables, as GDI draws
// none: a face of colour bitmaps (the colour emoji face of a Linux
// desktop), each glyph's PNG decoded and scaled to the size asked and
// blended over what is drawn; or a face of layered glyphs (the Windows
// emoji face), each layer an outline glyph in its palette colour. Either
// way the face's ligatures join an emoji sequence. Of a bitmap face only
// the index is kept; a picture is read when first drawn and kept at its
// size.
class ColourGlyphs {
 public:
  // The colour glyphs of the face selected into dc, or null when it has
  // none this reads.
  static std::unique_ptr<ColourGlyphs> Read(HDC dc);

  std::vector<WORD> Ligated(const std::vector<WORD>& glyphs) const;

  // Whether the glyphs are pictures (PictureOf) rather than layers.
  bool Pictures() const { return index_.has_value(); }
  // A layered glyph's layers, bottom first; none for a glyph drawn as it is.
  std::vector<ColourLayer> LayersOf(WORD glyph) const;

  struct Picture {
    GlyphImage image;  // empty for a glyph without a picture
    int advance = 0;
  };
  // The glyph's picture at an em of pixels, with the face selected into dc.
  const Picture& PictureOf(HDC dc, WORD glyph, int pixels);

 private:
  ColourGlyphs() = default;
  Picture Load(HDC dc, WORD glyph, int pixels) const;

  std::optional<ColourBitmapIndex> index_;
  std::optional<ColourLayers> layers_;
  std::optional<LigatureTable> ligatures_;
  std::map<std::pair<WORD, int>, Picture> pictures_;
};

// Draws a premultiplied picture over what the DC shows, its top-left
// corner at (left, top).
void BlendPicture(HDC dc, const GlyphImage& image, int left, int top);

}  // namespace platform::win32
