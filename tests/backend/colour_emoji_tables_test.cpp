// SPDX-License-Identifier: MIT
// The colour emoji face's own tables as the Windows printer reads them (the
// bitmap index and data, the ligatures), checked against FreeType's and
// HarfBuzz's answers for the same face file.
#include <hb-ft.h>
#include <hb.h>

#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_COLOR_H
#include FT_TRUETYPE_TABLES_H

#include <cstdio>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/colour_bitmaps.h"
#include "platform/colour_layers.h"
#include "platform/font_table.h"
#include "platform/ligatures.h"

namespace {

using platform::TableTag;

// The code points, for the messages.
std::string Hex(const std::u32string& text) {
  std::string out;
  char buffer[16];
  for (const char32_t c : text) {
    std::snprintf(buffer, sizeof buffer, "%sU+%04X", out.empty() ? "" : " ",
                  static_cast<unsigned>(c));
    out += buffer;
  }
  return out;
}

// fonts-noto-color-emoji, which scripts/setup.sh installs.
constexpr const char* kEmojiFace = "/usr/share/fonts/truetype/noto/NotoColorEmoji.ttf";

// The bytes of one table of the face, or none.
std::string SfntTable(FT_Face face, std::uint32_t tag) {
  FT_ULong length = 0;
  if (FT_Load_Sfnt_Table(face, tag, 0, nullptr, &length) != 0) return {};
  std::string bytes(length, '\0');
  FT_Load_Sfnt_Table(face, tag, 0, reinterpret_cast<FT_Byte*>(bytes.data()), &length);
  return bytes;
}

class ColourEmojiTablesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_EQ(FT_Init_FreeType(&library_), 0);
    ASSERT_EQ(FT_New_Face(library_, kEmojiFace, 0, &face_), 0)
        << kEmojiFace << " (scripts/setup.sh installs it)";
  }
  void TearDown() override {
    if (face_) FT_Done_Face(face_);
    FT_Done_FreeType(library_);
  }
  std::string Table(const char (&tag)[5]) const { return SfntTable(face_, TableTag(tag)); }
  // HarfBuzz's glyphs for the text, those of the characters that draw
  // nothing (a joiner or a selector left over) left out.
  std::vector<std::uint16_t> HarfBuzzGlyphs(const std::u32string& text) const {
    // A face of bitmaps only has advances at a strike's size.
    FT_Select_Size(face_, 0);
    hb_font_t* font = hb_ft_font_create_referenced(face_);
    hb_buffer_t* buffer = hb_buffer_create();
    hb_buffer_add_utf32(buffer, reinterpret_cast<const uint32_t*>(text.data()),
                        static_cast<int>(text.size()), 0, static_cast<int>(text.size()));
    hb_buffer_guess_segment_properties(buffer);
    hb_shape(font, buffer, nullptr, 0);
    unsigned count = 0;
    const hb_glyph_info_t* infos = hb_buffer_get_glyph_infos(buffer, &count);
    const hb_glyph_position_t* positions = hb_buffer_get_glyph_positions(buffer, &count);
    std::vector<std::uint16_t> glyphs;
    for (unsigned i = 0; i < count; ++i) {
      if (positions[i].x_advance != 0)
        glyphs.push_back(static_cast<std::uint16_t>(infos[i].codepoint));
    }
    hb_buffer_destroy(buffer);
    hb_font_destroy(font);
    return glyphs;
  }
  // The face's glyph of each character, the selectors left out as the
  // Windows printer leaves them out.
  std::vector<std::uint16_t> MappedGlyphs(const std::u32string& text) const {
    std::vector<std::uint16_t> glyphs;
    for (const char32_t c : text) {
      if (c != 0xFE0F && c != 0xFE0E)
        glyphs.push_back(static_cast<std::uint16_t>(FT_Get_Char_Index(face_, c)));
    }
    return glyphs;
  }

  FT_Library library_ = nullptr;
  FT_Face face_ = nullptr;
};

const std::u32string kEmoji[] = {
    U"\U0001F600",                                                  // grinning face
    U"\U0001F469\u200D\U0001F4BB",                                  // woman technologist
    U"\U0001F44B\U0001F3FD",                                        // a hand with a skin tone
    U"\U0001F1EF\U0001F1F5",                                        // the flag of Japan
    U"1\uFE0F\u20E3",                                               // a keycap
    U"\u2764\uFE0F\u200D\U0001F525",                                // a heart on fire
    U"\U0001F468\u200D\U0001F469\u200D\U0001F467\u200D\U0001F466",  // a family
    U"\U0001F3F3\uFE0F\u200D\U0001F308",                            // the rainbow flag
    U"\U0001F600\U0001F469\u200D\U0001F4BB\U0001F1EF\U0001F1F5",    // several in a row
};

TEST_F(ColourEmojiTablesTest, LigaturesAreThoseHarfBuzzMakes) {
  const auto ligatures = platform::LigatureTable::Read(Table("GSUB"));
  ASSERT_TRUE(ligatures.has_value());
  for (const std::u32string& text : kEmoji) {
    EXPECT_EQ(ligatures->Apply(MappedGlyphs(text)), HarfBuzzGlyphs(text)) << Hex(text);
  }
  // Not joined: two emoji without a joiner, and a joiner between two that
  // have no sequence.
  for (const std::u32string& text :
       {std::u32string(U"\U0001F469\U0001F4BB"), std::u32string(U"\U0001F600\u200D\U0001F4BB")}) {
    EXPECT_EQ(ligatures->Apply(MappedGlyphs(text)).size(), MappedGlyphs(text).size()) << Hex(text);
  }
}

TEST_F(ColourEmojiTablesTest, PicturesAreThoseFreeTypeFinds) {
  const auto index = platform::ColourBitmapIndex::Read(Table("CBLC"));
  ASSERT_TRUE(index.has_value());
  const std::string data = Table("CBDT");
  const auto ligatures = platform::LigatureTable::Read(Table("GSUB"));
  ASSERT_TRUE(ligatures.has_value());
  for (const std::u32string& text : kEmoji) {
    for (const std::uint16_t glyph : ligatures->Apply(MappedGlyphs(text))) {
      SCOPED_TRACE(Hex(text) + " glyph " + std::to_string(glyph));
      for (const int pixels : {12, 15, 30, 200}) {
        const auto place = index->Find(glyph, pixels);
        ASSERT_TRUE(place.has_value());
        ASSERT_LE(std::size_t{place->offset} + place->length, data.size());
        const auto bitmap = platform::ReadColourBitmap(
            *place, std::string_view(data).substr(place->offset, place->length));
        ASSERT_TRUE(bitmap.has_value());
        // The strike FreeType selects for the same size.
        int strike = -1;
        for (int i = 0; i < face_->num_fixed_sizes; ++i) {
          if (face_->available_sizes[i].y_ppem / 64 == place->ppem) strike = i;
        }
        ASSERT_GE(strike, 0);
        ASSERT_EQ(FT_Select_Size(face_, strike), 0);
        ASSERT_EQ(FT_Load_Glyph(face_, glyph, FT_LOAD_COLOR), 0);
        const FT_GlyphSlot slot = face_->glyph;
        EXPECT_EQ(bitmap->metrics.width, static_cast<int>(slot->bitmap.width));
        EXPECT_EQ(bitmap->metrics.height, static_cast<int>(slot->bitmap.rows));
        EXPECT_EQ(bitmap->metrics.bearingX, slot->bitmap_left);
        EXPECT_EQ(bitmap->metrics.bearingY, slot->bitmap_top);
        EXPECT_EQ(bitmap->metrics.advance, slot->advance.x / 64);
        // A PNG file of that size.
        ASSERT_GE(bitmap->png.size(), 24u);
        EXPECT_EQ(bitmap->png.substr(1, 3), "PNG");
        const platform::FontTable header(bitmap->png);
        EXPECT_EQ(header.U32(16), static_cast<std::uint32_t>(bitmap->metrics.width));
        EXPECT_EQ(header.U32(20), static_cast<std::uint32_t>(bitmap->metrics.height));
      }
    }
  }
}

// The layers of each glyph of the tests' layered face (as the Windows emoji
// face has them) are those FreeType reads, in the first palette's colours.
TEST(ColourLayersTest, LayersAreThoseFreeTypeReads) {
  FT_Library library = nullptr;
  ASSERT_EQ(FT_Init_FreeType(&library), 0);
  FT_Face face = nullptr;
  ASSERT_EQ(FT_New_Face(library, MENDLE_COLOUR_FACE, 0, &face), 0);
  const auto layers = platform::ColourLayers::Read(SfntTable(face, TableTag("COLR")),
                                                   SfntTable(face, TableTag("CPAL")));
  ASSERT_TRUE(layers.has_value());
  FT_Palette_Data palettes{};
  ASSERT_EQ(FT_Palette_Data_Get(face, &palettes), 0);
  FT_Color* colours = nullptr;
  ASSERT_EQ(FT_Palette_Select(face, 0, &colours), 0);
  int layered = 0;
  for (FT_UInt glyph = 0; glyph < static_cast<FT_UInt>(face->num_glyphs); ++glyph) {
    SCOPED_TRACE("glyph " + std::to_string(glyph));
    std::vector<platform::ColourLayer> expected;
    FT_UInt layerGlyph = 0, colourIndex = 0;
    FT_LayerIterator iterator{};
    while (FT_Get_Color_Glyph_Layer(face, glyph, &layerGlyph, &colourIndex, &iterator)) {
      platform::ColourLayer layer;
      layer.glyph = static_cast<std::uint16_t>(layerGlyph);
      layer.textColour = colourIndex == 0xFFFF;
      if (!layer.textColour) {
        const FT_Color& c = colours[colourIndex];
        layer.colour = static_cast<std::uint32_t>(c.alpha) << 24 |
                       static_cast<std::uint32_t>(c.red) << 16 |
                       static_cast<std::uint32_t>(c.green) << 8 | c.blue;
      }
      expected.push_back(layer);
    }
    const std::vector<platform::ColourLayer> read =
        layers->LayersOf(static_cast<std::uint16_t>(glyph));
    ASSERT_EQ(read.size(), expected.size());
    for (std::size_t i = 0; i < read.size(); ++i) {
      EXPECT_EQ(read[i].glyph, expected[i].glyph);
      EXPECT_EQ(read[i].textColour, expected[i].textColour);
      EXPECT_EQ(read[i].colour, expected[i].colour);
    }
    layered += !read.empty();
  }
  EXPECT_EQ(layered, 4);
  FT_Done_Face(face);
  FT_Done_FreeType(library);
}

TEST(ColourBitmapsTest, DamagedIndexesAndDataAreRefused) {
  // A header claiming one strike with no room for it, one with a
  // subtable array past the end, and a wrong version.
  const std::string truncated("\0\3\0\0\0\0\0\1", 8);
  std::string pastEnd("\0\3\0\0\0\0\0\1", 8);
  pastEnd.append(48, '\0');
  pastEnd[8] = '\x7f';
  pastEnd[8 + 45] = 15;
  const std::string version("\0\1\0\0\0\0\0\0", 8);
  for (const std::string& bytes : {truncated, pastEnd, version, std::string()}) {
    EXPECT_FALSE(platform::ColourBitmapIndex::Read(bytes).has_value());
  }
  platform::BitmapPlace place;
  place.imageFormat = 17;
  // Small metrics, then a length past the bytes.
  const std::string data("\x10\x10\0\x10\x10\0\0\1\0PNG", 12);
  EXPECT_FALSE(platform::ReadColourBitmap(place, data).has_value());
  place.imageFormat = 19;  // the box should be in the index
  EXPECT_FALSE(platform::ReadColourBitmap(place, std::string("\0\0\0\1P", 5)).has_value());
}

}  // namespace
