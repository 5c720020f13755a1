// SPDX-License-Identifier: MIT
#pragma once

#include <cstdint>
#include <vector>

#include <ft2build.h>
#include FT_FREETYPE_H

namespace platform::freetype {

// A glyph as FreeType rendered it: coverage to blend the text colour by,
// or, for a colour glyph (an emoji), its own premultiplied pixels.
struct GlyphImage {
  int left = 0, top = 0;  // of the picture from the pen, up from the baseline
  int width = 0, height = 0;
  std::vector<std::uint8_t> coverage;
  std::vector<std::uint32_t> colour;  // 0xAARRGGBB, premultiplied; empty for plain glyphs
  bool Empty() const { return width <= 0 || height <= 0; }
};

// Renders glyph index of the face at the size, with the printer's
// hinting. A face of bitmaps only (the colour emoji one) has strikes of a
// few sizes: the nearest is scaled to the size asked.
GlyphImage RenderGlyph(FT_Face face, unsigned index, int pixels);

// A hollow box of a character no face has, a little narrower than the
// size, standing on the baseline.
GlyphImage MissingBox(int pixels);

// Draws the image with its top-left corner at (left, top), in the colour
// fore where it is coverage, clipped to the surface of width x height.
void DrawGlyph(std::uint32_t* bits, int width, int height, const GlyphImage& glyph, int left,
               int top, std::uint32_t fore);

// fore over under where coverage of 255 covers the pixel; a surface's
// pixels keep their top byte.
std::uint32_t Blend(std::uint32_t under, std::uint32_t fore, unsigned coverage);
// A premultiplied colour pixel over an opaque one.
std::uint32_t Over(std::uint32_t under, std::uint32_t colour);

}  // namespace platform::freetype
