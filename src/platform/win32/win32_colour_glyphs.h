// SPDX-License-Identifier: MIT
#pragma once

#include "platform/win32/win32_api.h"

#include <map>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

#include "platform/colour_bitmaps.h"
#include "platform/glyph_image.h"
#include "platform/ligatures.h"

namespace platform::win32 {

// The pictures of a colour bitmap face (the colour emoji face of a Linux
// desktop, of which GDI draws nothing) read from its own tables: the
// ligatures that join an emoji sequence, each glyph's PNG decoded and
// scaled to the size asked, and blended over what is drawn. Only the
// index is kept; a picture is read when first drawn and kept at its size.
class ColourGlyphs {
 public:
  // The colour pictures of the face selected into dc, or null when it has
  // none this reads.
  static std::unique_ptr<ColourGlyphs> Read(HDC dc);

  std::vector<WORD> Ligated(const std::vector<WORD>& glyphs) const;

  struct Picture {
    GlyphImage image;  // empty for a glyph without a picture
    int advance = 0;
  };
  // The glyph's picture at an em of pixels, with the face selected into dc.
  const Picture& PictureOf(HDC dc, WORD glyph, int pixels);

 private:
  ColourGlyphs(ColourBitmapIndex index, std::optional<LigatureTable> ligatures)
      : index_(std::move(index)), ligatures_(std::move(ligatures)) {}
  Picture Load(HDC dc, WORD glyph, int pixels) const;

  ColourBitmapIndex index_;
  std::optional<LigatureTable> ligatures_;
  std::map<std::pair<WORD, int>, Picture> pictures_;
};

// Draws a premultiplied picture over what the DC shows, its top-left
// corner at (left, top).
void BlendPicture(HDC dc, const GlyphImage& image, int left, int top);

}  // namespace platform::win32
