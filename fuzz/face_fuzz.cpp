// SPDX-License-Identifier: MIT
// The face reader: a font file opened through our own stream, as the
// printer opens every face fontconfig lists, and a few glyphs loaded.
#include <cstdint>
#include <memory>

#include <ft2build.h>
#include FT_FREETYPE_H

#include "fuzz_input.h"
#include "platform/freetype/face_file.h"
#include "platform/freetype/face_location.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static const FuzzFile file("face.ttf");
  static FT_Library library = [] {
    FT_Library made = nullptr;
    if (FT_Init_FreeType(&made) != 0) std::abort();
    return made;
  }();
  file.Write(data, size);
  for (int index : {0, 1}) {
    auto face = platform::freetype::FaceFile::Open(library, {file.Path(), index, {}});
    if (!face) continue;
    FT_Face ft = face->Face();
    FT_Set_Pixel_Sizes(ft, 0, 15);
    for (char32_t c : {U'a', U'あ', U'漢', U'\U0001F600'}) {
      const FT_UInt glyph = FT_Get_Char_Index(ft, c);
      if (glyph != 0) FT_Load_Glyph(ft, glyph, FT_LOAD_RENDER);
    }
  }
  return 0;
}
