// SPDX-License-Identifier: MIT
#pragma once

#include <string_view>

#include "platform/surface.h"

namespace assets {

// Our own 5 x 7 pixel font (capitals and digits 7 high, small letters with
// a one-row descender, so a cell is 5 x 8) for the words drawn into the
// built-in pictures. Characters it lacks print as blanks.
constexpr int kGlyphWidth = 5;
constexpr int kGlyphHeight = 8;
constexpr int kCapHeight = 7;

// Width in pixels of text at the given scale: 6 per character less the
// trailing gap.
int TextWidth(std::string_view text, int scale);

// Draws text with the top-left of its first cell at (x, y), each font pixel
// a scale x scale square.
void DrawText(platform::Surface& s, int x, int y, std::string_view text, int scale,
              platform::Color c);

// Draws text turned a quarter turn anticlockwise, so that it reads from the
// bottom up as on a book's spine: it starts just above row y and climbs,
// and the tops of the letters face left, at column x.
void DrawTextUp(platform::Surface& s, int x, int y, std::string_view text, int scale,
                platform::Color c);

}  // namespace assets
