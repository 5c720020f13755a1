// SPDX-License-Identifier: MIT
#pragma once

#include <cstdint>
#include <vector>

namespace platform {

// A glyph as rendered: coverage to blend the text colour by, or, for a
// colour glyph (an emoji), its own premultiplied pixels.
struct GlyphImage {
  int left = 0, top = 0;  // of the picture from the pen, up from the baseline
  int width = 0, height = 0;
  std::vector<std::uint8_t> coverage;
  std::vector<std::uint32_t> colour;  // 0xAARRGGBB, premultiplied; empty for plain glyphs
  bool Empty() const { return width <= 0 || height <= 0; }
};

// The picture at scale times its size, each pixel the average of those it
// covers (the way a colour emoji's strike comes to the size asked).
GlyphImage ScaledGlyph(const GlyphImage& from, double scale);

// Draws the image with its top-left corner at (left, top), in the colour
// fore where it is coverage, clipped to the surface of width x height.
void DrawGlyph(std::uint32_t* bits, int width, int height, const GlyphImage& glyph, int left,
               int top, std::uint32_t fore);

// fore over under where coverage of 255 covers the pixel; a surface's
// pixels keep their top byte.
std::uint32_t Blend(std::uint32_t under, std::uint32_t fore, unsigned coverage);
// A premultiplied colour pixel over an opaque one.
std::uint32_t Over(std::uint32_t under, std::uint32_t colour);

}  // namespace platform
