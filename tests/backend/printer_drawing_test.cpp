// SPDX-License-Identifier: MIT
// How the printer puts glyphs on a surface: the blend of the text colour,
// colour glyphs over the picture, the clip at the surface's edges, the
// order of mixed directions, the box of a character no face has (the
// menu's labels on a machine without a Japanese face among them), line
// ends, and the few fallback faces it keeps open.
#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "backend/script_fonts.h"
#include "platform/freetype/face_store.h"
#include "platform/freetype/freetype_text.h"
#include "platform/freetype/glyph_raster.h"
#include "platform/surface.h"

namespace {

using platform::Blend;
using platform::DrawGlyph;
using platform::Font;
using platform::GlyphImage;
using platform::Over;
using platform::Surface;
using platform::freetype::FreeTypeText;

constexpr double kPoints = 11.25;  // 15 pixels

int Channel(std::uint32_t pixel, int shift) {
  return static_cast<int>((pixel >> shift) & 0xFF);
}

TEST(GlyphBlend, EachChannelIsTheNearestValueBetweenPictureAndInk) {
  const int levels[] = {0, 1, 37, 128, 200, 254, 255};
  const unsigned coverages[] = {0, 1, 64, 127, 128, 200, 254, 255};
  for (const int under : levels) {
    for (const int fore : levels) {
      for (const unsigned coverage : coverages) {
        // Three channels of different values at once.
        const std::uint32_t u = 0xFF000000u | static_cast<std::uint32_t>(under) << 16 |
                                static_cast<std::uint32_t>(255 - under) << 8 | 17u;
        const std::uint32_t f = static_cast<std::uint32_t>(fore) << 16 |
                                static_cast<std::uint32_t>(fore / 2) << 8 | 240u;
        const std::uint32_t out = Blend(u, f, coverage);
        EXPECT_EQ(out >> 24, 0xFFu);
        for (const int shift : {0, 8, 16}) {
          const double d = Channel(u, shift), c = Channel(f, shift);
          EXPECT_EQ(Channel(out, shift), std::lround(d + (c - d) * coverage / 255.0))
              << under << " " << fore << " " << coverage << " shift " << shift;
        }
      }
    }
  }
}

TEST(GlyphBlend, APremultipliedColourPixelGoesOverThePicture) {
  EXPECT_EQ(Over(0xFFFFFFFFu, 0xFF123456u), 0xFF123456u);  // opaque: the glyph's own
  EXPECT_EQ(Over(0xFF204060u, 0x00000000u), 0xFF204060u);  // clear: the picture's
  // Half-transparent red over white: the red channel full, the others half.
  EXPECT_EQ(Over(0xFFFFFFFFu, 0x80800000u), 0xFFFF7F7Fu);
}

// Every pixel of a glyph that lies off the surface is left out, above all
// those left of the first column, which would land at the end of the row
// above.
TEST(GlyphClip, NothingIsWrittenOutsideTheSurface) {
  GlyphImage glyph;
  glyph.width = 3;
  glyph.height = 3;
  glyph.coverage.assign(9, 255);
  struct Place {
    int left, top;
  };
  for (const Place place : {Place{-1, 1}, Place{-2, -1}, Place{3, 1}, Place{1, 2}, Place{-5, 0}}) {
    // A surface of 4 x 4 inside a larger buffer: the guard pixels around it
    // must stay as they were.
    std::vector<std::uint32_t> buffer(4 * 6 + 2, 0xFF00FF00u);
    std::uint32_t* bits = buffer.data() + 4 + 1;
    std::fill(bits, bits + 16, 0xFFFFFFFFu);
    DrawGlyph(bits, 4, 4, glyph, place.left, place.top, 0xFF000000u);
    for (int i = 0; i < 5; ++i) EXPECT_EQ(buffer[static_cast<std::size_t>(i)], 0xFF00FF00u);
    for (std::size_t i = 4 + 1 + 16; i < buffer.size(); ++i) EXPECT_EQ(buffer[i], 0xFF00FF00u);
    for (int y = 0; y < 4; ++y) {
      for (int x = 0; x < 4; ++x) {
        const bool inside =
            x >= place.left && x < place.left + 3 && y >= place.top && y < place.top + 3;
        EXPECT_EQ(bits[y * 4 + x], inside ? 0xFF000000u : 0xFFFFFFFFu)
            << "at " << x << "," << y << " for a glyph at " << place.left << "," << place.top;
      }
    }
  }
}

struct Ink {
  int left = 1 << 30, right = -1, count = 0, coloured = 0;
};

Ink InkOf(const Surface& surface) {
  Ink ink;
  for (int y = 0; y < surface.Height(); ++y) {
    for (int x = 0; x < surface.Width(); ++x) {
      const std::uint32_t pixel = surface.Pixel(x, y);
      if (pixel == platform::kWhite) continue;
      ++ink.count;
      ink.left = std::min(ink.left, x);
      ink.right = std::max(ink.right, x);
      const int r = Channel(pixel, 16), g = Channel(pixel, 8), b = Channel(pixel, 0);
      ink.coloured += std::max({r, g, b}) - std::min({r, g, b}) > 60 ? 1 : 0;
    }
  }
  return ink;
}

class PrinterDrawing : public ::testing::Test {
 protected:
  Surface Printed(const std::string& text, const Font& font = Font{"", kPoints}) {
    Surface surface(200, 30, platform::kWhite);
    surface.SetTextFont(font);
    surface.SetForeColor(platform::kBlack);
    text_.Print(surface, text);
    return surface;
  }
  std::vector<std::size_t> Clusters(const std::string& text) {
    std::vector<std::size_t> clusters;
    for (const auto& glyph : text_.GlyphsOf(Font{"", kPoints}, text))
      clusters.push_back(glyph.cluster);
    return clusters;
  }

  backend_test::ScriptFonts fonts_;
  FreeTypeText text_{{"", {"IPAPGothic"}}, [] { return 1; }};
};

// Clusters in the order they are drawn, left to right.
TEST_F(PrinterDrawing, MixedDirectionsAreDrawnInTheBidiAlgorithmsOrder) {
  // Left to right, the Hebrew word reversed within it.
  EXPECT_EQ(Clusters("abc שלום"), (std::vector<std::size_t>{0, 1, 2, 3, 7, 6, 5, 4}));
  // An Arabic name sets a right-to-left line: its extension reads first
  // from the left, as the desktop shows the name.
  EXPECT_EQ(Clusters("شمس.txt"), (std::vector<std::size_t>{4, 5, 6, 3, 2, 1, 0}));
  // Digits in a right-to-left line keep their own order.
  EXPECT_EQ(Clusters("שלום 12"), (std::vector<std::size_t>{5, 6, 4, 3, 2, 1, 0}));
}

// A name isolated in a sentence orders only itself: the sentence reads
// left to right from its first bracket, the name inside it as it would
// alone. The isolates show nothing and need no face of their own.
TEST_F(PrinterDrawing, AnIsolatedNameOrdersOnlyItself) {
  // In a face without them, the isolates open no other face: they take
  // the face of what is around them.
  const Font japanese{"IPAPGothic", kPoints};
  const std::size_t japaneseOpen = (text_.GlyphsOf(japanese, "「abc」"), text_.OpenFaces());
  for (const auto& glyph : text_.GlyphsOf(japanese, "「\u2068abc\u2069」"))
    EXPECT_EQ(glyph.face.family, "IPAPGothic") << "cluster " << glyph.cluster;
  EXPECT_EQ(text_.OpenFaces(), japaneseOpen);
  const std::string sentence = "「\u2068شمس.txt\u2069」を";
  std::vector<std::size_t> shown;
  for (const auto& glyph : text_.GlyphsOf(Font{"", kPoints}, sentence)) {
    EXPECT_NE(glyph.index, 0u) << "no box, cluster " << glyph.cluster;
    if (glyph.cluster != 1 && glyph.cluster != 9) shown.push_back(glyph.cluster);
  }
  EXPECT_EQ(shown, (std::vector<std::size_t>{0, 6, 7, 8, 5, 4, 3, 2, 10, 11}));
  EXPECT_EQ(text_.ExtentOf(Font{"", kPoints}, sentence).width,
            text_.ExtentOf(Font{"", kPoints}, "「شمس.txt」を").width)
      << "the isolates take no room";
}

TEST_F(PrinterDrawing, ColourEmojiAreDrawnInColourAtTheTextsSize) {
  for (const char* emoji : {"😀", "👩\u200d💻"}) {
    const Ink ink = InkOf(Printed(emoji));
    EXPECT_GT(ink.coloured, 40) << emoji;
    // The face's one strike (over a hundred pixels) scaled to the size.
    EXPECT_LE(ink.right - ink.left + 1, 20) << emoji;
    EXPECT_GE(ink.right - ink.left + 1, 11) << emoji;
    ASSERT_EQ(text_.GlyphsOf(Font{"", kPoints}, emoji).size(), 1u) << "one picture: " << emoji;
  }
  // A text selector asks for the plain glyph.
  EXPECT_EQ(InkOf(Printed("\u263A\uFE0E")).coloured, 0);
  EXPECT_GT(InkOf(Printed("\u263A\uFE0F")).coloured, 40);
}

// A character no face has shows as a box, one for each.
TEST_F(PrinterDrawing, ACharacterNoFaceHasIsABoxNotNothing) {
  const Ink one = InkOf(Printed("\U000F0000"));
  const Ink two = InkOf(Printed("\U000F0000\U000F0001"));
  EXPECT_GT(one.count, 10);
  EXPECT_GT(two.right, one.right + 4);
  EXPECT_GT(two.count, one.count * 3 / 2);
}

TEST_F(PrinterDrawing, ALinesCarriageReturnIsNotDrawn) {
  EXPECT_EQ(text_.GlyphsOf(Font{"", kPoints}, "ab\r").size(), 2u);
  EXPECT_TRUE(Printed("ab\r\ncd") == Printed("ab\ncd"));
  EXPECT_EQ(text_.ExtentOf(Font{"", kPoints}, "ab\r\n").width,
            text_.ExtentOf(Font{"", kPoints}, "ab").width);
}

// One face for each of many scripts, one name after another: only a few
// stay open, and a name shown again is drawn as before.
TEST_F(PrinterDrawing, OnlyAFewFallbackFacesStayOpen) {
  const std::vector<std::string> names = {
      "مرحبا", "שלום",  "नमस्ते", "สวัสดี", "😀", "Გამარჯობა",
      "Բարեւ", "வணக்கம்", "ሰላም",  "𠮷"};
  const Surface first = Printed(names.front());
  const std::size_t named = text_.OpenFaces();
  for (const std::string& name : names) {
    EXPECT_GT(InkOf(Printed(name)).count, 10) << name;
    EXPECT_LE(text_.OpenFaces(), named + platform::freetype::FaceStore::kMostFallbackFaces);
  }
  EXPECT_TRUE(Printed(names.front()) == first);
  // One text with them all has them all, however many faces it needs.
  std::string all;
  for (const std::string& name : names) all += name + " ";
  for (const auto& glyph : text_.GlyphsOf(Font{"", kPoints}, all)) EXPECT_NE(glyph.index, 0u);
}

// Without a Japanese face the menu's labels, in a face that is not
// installed either, show as boxes in the desktop's face, not blank rows.
TEST(PrinterWithoutJapanese, TheMenusLabelsShowBoxes) {
  const backend_test::ScriptFonts fonts({"/usr/share/fonts/truetype/noto/NotoSans-Regular.ttf"});
  FreeTypeText text({"", {}}, [] { return 1; });
  const Font menu{"ＭＳ Ｐゴシック", kPoints};
  const std::vector<std::string> rows = {"グループ1表示中", "グループ2表示中", "終了"};
  std::vector<Surface> printed;
  for (const std::string& row : rows) {
    Surface surface(200, 30, platform::kWhite);
    surface.SetTextFont(menu);
    surface.SetForeColor(platform::kBlack);
    text.Print(surface, "終了");
    EXPECT_GT(InkOf(surface).count, 20) << row;
    Surface label(200, 30, platform::kWhite);
    label.SetTextFont(menu);
    label.SetForeColor(platform::kBlack);
    text.Print(label, row);
    printed.push_back(label);
  }
  EXPECT_FALSE(printed[0] == printed[1]);
  EXPECT_GT(InkOf(printed[0]).right, InkOf(printed[2]).right);
  EXPECT_EQ(text.GlyphsOf(menu, "終了").size(), 2u);
}

}  // namespace
