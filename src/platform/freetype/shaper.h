// SPDX-License-Identifier: MIT
#pragma once

#include <map>
#include <string>
#include <vector>

#include <hb.h>

#include "platform/freetype/text_runs.h"

namespace platform::freetype {

class FaceFile;

// A glyph HarfBuzz placed, in 1/64 pixel from the run's pen.
struct ShapedGlyph {
  FaceFile* face = nullptr;
  unsigned index = 0;       // 0: the face's missing-glyph box
  long x = 0;               // from the line's start
  long y = 0;               // up from the baseline
  long advance = 0;         // 0 for an invisible character
  std::size_t cluster = 0;  // the first code point it shows
};

// Shapes runs with HarfBuzz on the FreeType faces already open: its
// tables are read through the face, so nothing is mapped or read twice.
// The HarfBuzz font of a face lives until the face is forgotten.
class Shaper {
 public:
  Shaper();
  ~Shaper();
  Shaper(const Shaper&) = delete;
  Shaper& operator=(const Shaper&) = delete;

  // Appends the run's glyphs, left to right, starting at pen (1/64 pixel),
  // and moves the pen past them.
  void Shape(const std::u32string& line, const TextRun& run, int pixels, long& pen,
             std::vector<ShapedGlyph>& out);
  // Before the face closes.
  void Forget(FaceFile* face);

 private:
  hb_font_t* FontOf(FaceFile* face);

  hb_buffer_t* buffer_ = nullptr;
  hb_font_funcs_t* characterMap_ = nullptr;
  std::map<FaceFile*, hb_font_t*> fonts_;
};

}  // namespace platform::freetype
