// SPDX-License-Identifier: MIT
#pragma once

#include "platform/glyph_image.h"

#include <ft2build.h>
#include FT_FREETYPE_H

namespace platform::freetype {

// Renders glyph index of the face at the size, with the printer's
// hinting. A face of bitmaps only (the colour emoji one) has strikes of a
// few sizes: the nearest is scaled to the size asked.
GlyphImage RenderGlyph(FT_Face face, unsigned index, int pixels);

// A hollow box of a character no face has, a little narrower than the
// size, standing on the baseline.
GlyphImage MissingBox(int pixels);

}  // namespace platform::freetype
