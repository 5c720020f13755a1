// SPDX-License-Identifier: MIT
// File names in every script, as the printer lays them out and draws them:
// the glyphs and their places are HarfBuzz's own answer for the face the
// printer chose, in the order the bidirectional algorithm gives, colour
// glyphs in colour, and no character dropped.
#include <hb.h>

#include <algorithm>
#include <map>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "backend/script_fonts.h"
#include "platform/freetype/freetype_text.h"
#include "platform/surface.h"
#include "platform/utf8.h"

namespace {

using platform::Font;
using platform::Surface;
using platform::freetype::FaceLocation;
using platform::freetype::FreeTypeText;
using Placed = FreeTypeText::PlacedGlyph;

constexpr double kPoints = 11.25;  // 15 pixels
constexpr int kPixels = 15;

struct Glyph {
  unsigned index = 0;
  long x = 0, y = 0;
  std::size_t cluster = 0;
};

// HarfBuzz's shaping of code points [from, to) of the text with the face,
// read from its file on its own, with the direction and script it guesses,
// x from the first glyph's pen.
std::vector<Glyph> HarfBuzzShapes(const FaceLocation& face, const std::u32string& text,
                                  std::size_t from, std::size_t to) {
  hb_blob_t* blob = hb_blob_create_from_file(face.file.c_str());
  hb_face_t* hbFace = hb_face_create(blob, static_cast<unsigned>(face.index));
  hb_font_t* font = hb_font_create(hbFace);
  hb_font_set_scale(font, kPixels * 64, kPixels * 64);
  hb_buffer_t* buffer = hb_buffer_create();
  hb_buffer_add_utf32(buffer, reinterpret_cast<const uint32_t*>(text.data()),
                      static_cast<int>(text.size()), static_cast<unsigned>(from),
                      static_cast<int>(to - from));
  hb_buffer_guess_segment_properties(buffer);
  hb_shape(font, buffer, nullptr, 0);
  unsigned count = 0;
  const hb_glyph_info_t* infos = hb_buffer_get_glyph_infos(buffer, &count);
  const hb_glyph_position_t* positions = hb_buffer_get_glyph_positions(buffer, &count);
  std::vector<Glyph> glyphs;
  long pen = 0;
  for (unsigned i = 0; i < count; ++i) {
    glyphs.push_back(
        {infos[i].codepoint, pen + positions[i].x_offset, positions[i].y_offset, infos[i].cluster});
    pen += positions[i].x_advance;
  }
  hb_buffer_destroy(buffer);
  hb_font_destroy(font);
  hb_face_destroy(hbFace);
  hb_blob_destroy(blob);
  return glyphs;
}

// The face's glyph for each code point, one after another: what a printer
// without shaping draws.
std::vector<unsigned> NominalGlyphs(const FaceLocation& face, const std::u32string& text) {
  hb_blob_t* blob = hb_blob_create_from_file(face.file.c_str());
  hb_face_t* hbFace = hb_face_create(blob, static_cast<unsigned>(face.index));
  hb_font_t* font = hb_font_create(hbFace);
  std::vector<unsigned> glyphs;
  for (const char32_t code : text) {
    hb_codepoint_t glyph = 0;
    hb_font_get_nominal_glyph(font, code, &glyph);
    glyphs.push_back(glyph);
  }
  hb_font_destroy(font);
  hb_face_destroy(hbFace);
  hb_blob_destroy(blob);
  return glyphs;
}

// The pieces of a line drawn with one face, left to right.
struct Piece {
  FaceLocation face;
  std::vector<Placed> glyphs;
};

std::vector<Piece> PiecesOf(const std::vector<Placed>& glyphs) {
  std::vector<Piece> pieces;
  for (const Placed& glyph : glyphs) {
    if (pieces.empty() || !(pieces.back().face == glyph.face)) pieces.push_back({glyph.face, {}});
    pieces.back().glyphs.push_back(glyph);
  }
  return pieces;
}

enum class Order { kLeftToRight, kRightToLeft };

struct Case {
  const char* name;
  const char* text;
  Order order;          // of the clusters as drawn
  bool shapingMatters;  // a printer drawing the face's glyph per code point gets it wrong
  bool colour = false;  // drawn as a colour picture
};

const Case kCases[] = {
    {"ArabicJoins", "مرحبا", Order::kRightToLeft, true},
    {"HebrewRightToLeft", "שלום", Order::kRightToLeft, false},
    {"DevanagariConjunctAndPreBaseVowel", "क्षत्रिय", Order::kLeftToRight, true},
    {"DevanagariGreeting", "नमस्ते", Order::kLeftToRight, true},
    {"ThaiMarks", "ที่นี่", Order::kLeftToRight, true},
    {"LatinCombiningAccent", "Cafe\u0301", Order::kLeftToRight, true},
    {"CjkExtensionB", "𠮷", Order::kLeftToRight, false},
    {"ColourEmoji", "😀", Order::kLeftToRight, false, true},
    {"ZwjEmojiSequence", "👩‍💻", Order::kLeftToRight, true, true},
    {"HalfAndFullWidthKana", "ｶﾀｶﾅカタカナ", Order::kLeftToRight, false},
};

class PrinterScripts : public ::testing::TestWithParam<Case> {
 protected:
  backend_test::ScriptFonts fonts_;
  FreeTypeText text_{{"", {"IPAPGothic"}}, [] { return 1; }};
};

// Each run of one face is what HarfBuzz makes of those characters with
// that face, in the order the script is read.
TEST_P(PrinterScripts, GlyphsArePlacedAsHarfBuzzShapesThemInTheFaceUsed) {
  const Case& c = GetParam();
  const std::u32string codes = platform::DecodeUtf8(c.text);
  const std::vector<Placed> glyphs = text_.GlyphsOf(Font{"", kPoints}, c.text);
  ASSERT_FALSE(glyphs.empty());
  const std::vector<Piece> pieces = PiecesOf(glyphs);
  ASSERT_EQ(pieces.size(), 1u) << "one face has all of " << c.name;
  const Piece& piece = pieces.front();

  std::vector<Glyph> expected = HarfBuzzShapes(piece.face, codes, 0, codes.size());
  ASSERT_EQ(piece.glyphs.size(), expected.size()) << piece.face.family;
  for (std::size_t i = 0; i < expected.size(); ++i) {
    const Placed& got = piece.glyphs[i];
    SCOPED_TRACE("glyph " + std::to_string(i) + " of " + piece.face.family);
    EXPECT_NE(got.index, 0u) << "a missing glyph";
    EXPECT_EQ(got.index, expected[i].index);
    EXPECT_EQ(got.x - piece.glyphs.front().x, expected[i].x - expected.front().x);
    EXPECT_EQ(got.y, expected[i].y);
    EXPECT_EQ(got.cluster, expected[i].cluster);
    EXPECT_EQ(got.colour, c.colour);
  }
  // Clusters as drawn from left to right.
  for (std::size_t i = 1; i < glyphs.size(); ++i) {
    if (c.order == Order::kLeftToRight) {
      EXPECT_LE(glyphs[i - 1].cluster, glyphs[i].cluster);
    } else {
      EXPECT_GE(glyphs[i - 1].cluster, glyphs[i].cluster);
    }
  }
  if (c.shapingMatters) {
    std::vector<unsigned> drawn;
    for (const Placed& glyph : glyphs) drawn.push_back(glyph.index);
    std::vector<unsigned> nominal = NominalGlyphs(piece.face, codes);
    if (c.order == Order::kRightToLeft) std::reverse(nominal.begin(), nominal.end());
    EXPECT_NE(drawn, nominal) << "shaped as one glyph per code point";
  }
}

INSTANTIATE_TEST_SUITE_P(Table, PrinterScripts, ::testing::ValuesIn(kCases),
                         [](const auto& test) { return std::string(test.param.name); });

}  // namespace
