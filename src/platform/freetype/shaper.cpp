// SPDX-License-Identifier: MIT
#include "platform/freetype/shaper.h"

#include <hb-ft.h>
#include <hb-ot.h>

#include "platform/freetype/face_file.h"

namespace platform::freetype {

namespace {

bool IsJapaneseScript(hb_script_t script) {
  return script == HB_SCRIPT_HAN || script == HB_SCRIPT_HIRAGANA || script == HB_SCRIPT_KATAKANA;
}

// The glyphs of characters come from FreeType's character map, which the
// face holds already: HarfBuzz's own reading of the cmap table checks it
// whole, and a CJK face's is a quarter of a megabyte of the file kept
// resident.
hb_bool_t NominalGlyph(hb_font_t* /*font*/, void* face, hb_codepoint_t code, hb_codepoint_t* glyph,
                       void* /*data*/) {
  *glyph = FT_Get_Char_Index(static_cast<FT_Face>(face), code);
  return *glyph != 0;
}

unsigned NominalGlyphs(hb_font_t* /*font*/, void* face, unsigned count,
                       const hb_codepoint_t* firstCode, unsigned codeStride,
                       hb_codepoint_t* firstGlyph, unsigned glyphStride, void* /*data*/) {
  const auto* code = reinterpret_cast<const char*>(firstCode);
  auto* glyph = reinterpret_cast<char*>(firstGlyph);
  unsigned done = 0;
  for (; done < count; ++done, code += codeStride, glyph += glyphStride) {
    auto* out = reinterpret_cast<hb_codepoint_t*>(glyph);
    *out = FT_Get_Char_Index(static_cast<FT_Face>(face),
                             *reinterpret_cast<const hb_codepoint_t*>(code));
    if (*out == 0) break;
  }
  return done;
}

hb_bool_t VariationGlyph(hb_font_t* /*font*/, void* face, hb_codepoint_t code,
                         hb_codepoint_t selector, hb_codepoint_t* glyph, void* /*data*/) {
  *glyph = FT_Face_GetCharVariantIndex(static_cast<FT_Face>(face), code, selector);
  return *glyph != 0;
}

hb_font_funcs_t* CharacterMapFuncs() {
  hb_font_funcs_t* funcs = hb_font_funcs_create();
  hb_font_funcs_set_nominal_glyph_func(funcs, NominalGlyph, nullptr, nullptr);
  hb_font_funcs_set_nominal_glyphs_func(funcs, NominalGlyphs, nullptr, nullptr);
  hb_font_funcs_set_variation_glyph_func(funcs, VariationGlyph, nullptr, nullptr);
  hb_font_funcs_make_immutable(funcs);
  return funcs;
}

}  // namespace

Shaper::Shaper() : buffer_(hb_buffer_create()), characterMap_(CharacterMapFuncs()) {}

Shaper::~Shaper() {
  for (auto& [face, font] : fonts_) hb_font_destroy(font);
  hb_font_funcs_destroy(characterMap_);
  hb_buffer_destroy(buffer_);
}

hb_font_t* Shaper::FontOf(FaceFile* face) {
  if (const auto found = fonts_.find(face); found != fonts_.end()) return found->second;
  // HarfBuzz reads its tables (cmap, GSUB, GPOS, the metrics) from the
  // file mapped, pages the system shares and can take back: copied in
  // through FreeType's stream, those of a CJK face cost the process
  // megabytes of its own. Where the file does not map, FreeType reads them.
  hb_blob_t* file = hb_blob_create_from_file_or_fail(face->Location().file.c_str());
  hb_face_t* tables = file != nullptr
                          ? hb_face_create(file, static_cast<unsigned>(face->Location().index))
                          : hb_ft_face_create(face->Face(), nullptr);
  hb_blob_destroy(file);
  // HarfBuzz's own metrics scale with the size asked, bitmap-only faces
  // included.
  hb_font_t* metrics = hb_font_create(tables);
  hb_face_destroy(tables);
  hb_ot_font_set_funcs(metrics);
  // Everything else (the advances, the extents) is the parent's.
  hb_font_t* font = hb_font_create_sub_font(metrics);
  hb_font_destroy(metrics);
  hb_font_set_funcs(font, characterMap_, face->Face(), nullptr);
  fonts_.emplace(face, font);
  return font;
}

void Shaper::Forget(FaceFile* face) {
  if (const auto found = fonts_.find(face); found != fonts_.end()) {
    hb_font_destroy(found->second);
    fonts_.erase(found);
  }
}

void Shaper::Shape(const std::u32string& line, const TextRun& run, int pixels, long& pen,
                   std::vector<ShapedGlyph>& out) {
  if (run.face == nullptr || run.length == 0) return;
  hb_font_t* font = FontOf(run.face);
  // The parent at the same scale answers in the sub-font's units as they
  // are, with its own rounding.
  hb_font_set_scale(hb_font_get_parent(font), pixels * 64, pixels * 64);
  hb_font_set_scale(font, pixels * 64, pixels * 64);
  hb_buffer_clear_contents(buffer_);
  // The whole line goes in as context, so that joining and marks see
  // their neighbours across a change of face.
  hb_buffer_add_utf32(buffer_, reinterpret_cast<const uint32_t*>(line.data()),
                      static_cast<int>(line.size()), static_cast<unsigned>(run.start),
                      static_cast<int>(run.length));
  hb_buffer_set_direction(buffer_, run.rightToLeft ? HB_DIRECTION_RTL : HB_DIRECTION_LTR);
  hb_buffer_set_script(buffer_, run.script);
  // The launcher's own texts are Japanese: a shared Han character takes
  // its Japanese form where the face has several.
  hb_buffer_set_language(buffer_, IsJapaneseScript(run.script) ? hb_language_from_string("ja", 2)
                                                               : hb_language_get_default());
  hb_shape(font, buffer_, nullptr, 0);
  unsigned count = 0;
  const hb_glyph_info_t* infos = hb_buffer_get_glyph_infos(buffer_, &count);
  const hb_glyph_position_t* positions = hb_buffer_get_glyph_positions(buffer_, &count);
  for (unsigned i = 0; i < count; ++i) {
    out.push_back({run.face, infos[i].codepoint, pen + positions[i].x_offset, positions[i].y_offset,
                   positions[i].x_advance, infos[i].cluster});
    pen += positions[i].x_advance;
  }
}

}  // namespace platform::freetype
