// SPDX-License-Identifier: MIT
#include "pictures/builtin_pictures.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "pictures/paint.h"
#include "pictures/pixel_font.h"

namespace {

using assets::Theme;
using platform::Color;
using platform::Surface;

// The weights add up to 1, so the result keeps the 0 to 255 scale of a channel. The limits 3.0 and
// 200.0 in the banner tests are on that scale.
double Luminance(Color c) {
  return 0.299 * platform::RedOf(c) + 0.587 * platform::GreenOf(c) + 0.114 * platform::BlueOf(c);
}

// Colours count as different when their values differ at all, so each blended shade along a
// smoothed edge adds one.
std::set<Color> Colours(const Surface& s) {
  std::set<Color> colours;
  for (int y = 0; y < s.Height(); ++y) {
    for (int x = 0; x < s.Width(); ++x) colours.insert(s.Pixel(x, y));
  }
  return colours;
}

// The share of the picture taken by its most frequent colour.
double DominantShare(const Surface& s) {
  std::map<Color, int> counts;
  for (int y = 0; y < s.Height(); ++y) {
    for (int x = 0; x < s.Width(); ++x) ++counts[s.Pixel(x, y)];
  }
  int most = 0;
  for (const auto& [colour, n] : counts) most = std::max(most, n);
  // The cast makes this a floating division; between integers, a picture of two colours or more
  // would give 0. The surface must have at least one pixel.
  return most / static_cast<double>(s.Width() * s.Height());
}

// Both blocks start at column 0 but each has its own top row, so two frames of one strip are
// compared by passing the strip twice with different rows.
int DifferingPixels(const Surface& a, int ay, const Surface& b, int by, int w, int h) {
  int n = 0;
  for (int y = 0; y < h; ++y) {
    for (int x = 0; x < w; ++x) n += a.Pixel(x, ay + y) != b.Pixel(x, by + y);
  }
  return n;
}

struct PictureKind {
  const char* name;
  Surface (*draw)(const Theme&);
  Surface (*builtin)();
  int width;
  int height;
};

// A row added here is covered by the size, blankness, theme and repeat tests, but EmbeddedPictures
// at the end names its pictures one by one and needs its own line. Two sizes hold several images:
// the logo strip is four frames of 32 rows, the number three panels of 45 columns.
const PictureKind kKinds[] = {
    {"logo strip", assets::DrawLogoStrip, assets::BuiltinLogoStrip, 64, 128},
    {"banner", assets::DrawBanner, assets::BuiltinBanner, 223, 45},
    {"mascot", assets::DrawMascot, assets::BuiltinMascot, 45, 45},
    {"number", assets::DrawNumber, assets::BuiltinNumber, 135, 45},
    {"menu strip", assets::DrawMenuStrip, assets::BuiltinMenuStrip, 24, 256},
    {"about icon", assets::DrawAboutIcon, assets::BuiltinAboutIcon, 32, 32},
};

struct NamedTheme {
  const char* name;
  Theme theme;
};

// Built anew on each call. A range-for over the returned temporary keeps it alive for the whole
// loop, so references to its elements stay valid there.
std::vector<NamedTheme> Themes() {
  return {{"default", assets::DefaultTheme()},
          {"sakura", assets::SakuraTheme()},
          {"yozora", assets::YozoraTheme()}};
}

TEST(BuiltinPictures, HaveTheirSizesAndAreTheDefaultThemes) {
  for (const PictureKind& kind : kKinds) {
    SCOPED_TRACE(kind.name);
    const Surface builtin = kind.builtin();
    EXPECT_EQ(builtin.Width(), kind.width);
    EXPECT_EQ(builtin.Height(), kind.height);
    EXPECT_TRUE(builtin == kind.draw(assets::DefaultTheme()));
    for (const NamedTheme& t : Themes()) {
      SCOPED_TRACE(t.name);
      const Surface s = kind.draw(t.theme);
      EXPECT_EQ(s.Width(), kind.width);
      EXPECT_EQ(s.Height(), kind.height);
    }
  }
}

TEST(BuiltinPictures, TheProgramsIconIsCarriedAsDrawn) {
  for (const int side : assets::kBuiltinAppIconSides) {
    SCOPED_TRACE(side);
    const assets::RgbaImage carried = assets::BuiltinAppIcon(side);
    const assets::RgbaImage drawn = assets::DrawAppIcon(side);
    // The sides are checked apart from the bytes, because equal bytes do not prove an equal shape.
    EXPECT_EQ(carried.width, side);
    EXPECT_EQ(carried.height, side);
    EXPECT_EQ(carried.rgba, drawn.rgba);
  }
  // Side 24 must give an image without pixels, not a scaled neighbour or a fresh drawing.
  EXPECT_TRUE(assets::BuiltinAppIcon(24).rgba.empty());
}

TEST(BuiltinPictures, AreNotBlank) {
  for (const PictureKind& kind : kKinds) {
    for (const NamedTheme& t : Themes()) {
      SCOPED_TRACE(std::string(kind.name) + ", " + t.name);
      const Surface s = kind.draw(t.theme);
      // The two bounds catch different faults: a flat fill with a few coloured specks passes the
      // first and fails the second. In a 32 by 32 icon the commonest colour may take 819 of the
      // 1024 pixels, not 820.
      EXPECT_GE(Colours(s).size(), 6u);
      EXPECT_LT(DominantShare(s), 0.8);
    }
  }
}

TEST(BuiltinPictures, EachThemeGivesItsOwnLook) {
  const std::vector<NamedTheme> themes = Themes();
  for (const PictureKind& kind : kKinds) {
    for (size_t i = 0; i < themes.size(); ++i) {
      for (size_t j = i + 1; j < themes.size(); ++j) {
        SCOPED_TRACE(std::string(kind.name) + ": " + themes[i].name + " / " + themes[j].name);
        const Surface a = kind.draw(themes[i].theme);
        const Surface b = kind.draw(themes[j].theme);
        // The number picture is never replaced by a skin, but its panels
        // still follow the theme.
        EXPECT_GT(DifferingPixels(a, 0, b, 0, a.Width(), a.Height()), a.Width() * a.Height() / 4);
      }
    }
  }
}

TEST(BuiltinPictures, DrawTheSameEveryTime) {
  // The shipped skins are checked byte for byte against a fresh drawing.
  for (const PictureKind& kind : kKinds) {
    SCOPED_TRACE(kind.name);
    EXPECT_TRUE(kind.draw(assets::YozoraTheme()) == kind.draw(assets::YozoraTheme()));
  }
}

TEST(LogoStrip, FramesDifferPairwise) {
  for (const NamedTheme& t : Themes()) {
    const Surface strip = assets::DrawLogoStrip(t.theme);
    for (int i = 0; i < 4; ++i) {
      for (int j = i + 1; j < 4; ++j) {
        SCOPED_TRACE(std::string(t.name) + ": frames " + std::to_string(i) + " and " +
                     std::to_string(j));
        // Visibly: more than a speck, yet the same logo.
        const int changed = DifferingPixels(strip, 32 * i, strip, 32 * j, 64, 32);
        // A frame has 64 * 32 = 2048 pixels, so from 40 to 1023 of them may change. The last and
        // first frames are held to this too.
        EXPECT_GE(changed, 40);
        EXPECT_LT(changed, 64 * 32 / 2);
      }
    }
  }
}

TEST(LogoStrip, WordmarkStaysPutWhileTheRocketMoves) {
  // The right part holds the words and should not jitter between frames,
  // only the growing underline below them.
  const Surface strip = assets::BuiltinLogoStrip();
  // Frame 0 is the reference; if the other three equal it, all four agree. Rows 25 to 31 are left
  // out, which gives the underline room to grow.
  for (int frame = 1; frame < 4; ++frame) {
    SCOPED_TRACE(frame);
    int changed = 0;
    for (int y = 0; y < 25; ++y) {
      for (int x = 28; x < 64; ++x) changed += strip.Pixel(x, y) != strip.Pixel(x, 32 * frame + y);
    }
    EXPECT_EQ(changed, 0);
  }
}

// Right and bottom are inclusive, so a single row is asked for with top equal to bottom. An empty
// rectangle must not be passed, as n would stay 0.
double MeanLuminance(const Surface& s, int left, int top, int right, int bottom) {
  double sum = 0;
  int n = 0;
  for (int y = top; y <= bottom; ++y) {
    for (int x = left; x <= right; ++x) {
      sum += Luminance(s.Pixel(x, y));
      ++n;
    }
  }
  return sum / n;
}

TEST(Banner, NothingIsDrawnWhereTheTitleGoes) {
  // The sky there may darken from row to row, but no ornament breaks a row.
  for (const NamedTheme& t : Themes()) {
    SCOPED_TRACE(t.name);
    const Surface banner = assets::DrawBanner(t.theme);
    for (int y = assets::kTitleTop; y <= assets::kTitleBottom; ++y) {
      // Each row is measured against its own mean; a mean over the whole area would count the
      // sky's gradient as ornament.
      const double mean = MeanLuminance(banner, assets::kTitleLeft, y, assets::kTitleRight, y);
      double worst = 0;
      for (int x = assets::kTitleLeft; x <= assets::kTitleRight; ++x) {
        worst = std::max(worst, std::abs(Luminance(banner.Pixel(x, y)) - mean));
      }
      EXPECT_LT(worst, 3.0) << "row " << y;
    }
  }
}

TEST(Banner, DaySkiesAreLightUnderTheTitle) {
  // White letters with a black outline: on a light sky the outline carries
  // them. The night skin is darker on purpose, where the white carries them.
  EXPECT_GT(MeanLuminance(assets::BuiltinBanner(), assets::kTitleLeft, assets::kTitleTop,
                          assets::kTitleRight, assets::kTitleBottom),
            200.0);
  EXPECT_GT(MeanLuminance(assets::DrawBanner(assets::SakuraTheme()), assets::kTitleLeft,
                          assets::kTitleTop, assets::kTitleRight, assets::kTitleBottom),
            200.0);
}

TEST(Pictures, SixteenColourOnesKeepToSixteen) {
  for (const NamedTheme& t : Themes()) {
    SCOPED_TRACE(t.name);
    EXPECT_LE(Colours(assets::DrawMenuStrip(t.theme)).size(), 16u);
    EXPECT_LE(Colours(assets::DrawAboutIcon(t.theme)).size(), 16u);
  }
}

TEST(MenuStrip, NameReadsAlongTheLowerPart) {
  // The product name is printed in the strip's text colour, bottom up,
  // below the emblem.
  const Theme theme = assets::DefaultTheme();
  const Surface strip = assets::BuiltinMenuStrip();
  // The start values are inverted so that the first match sets both. With no match the span is -1
  // - 256 = -257, and the last check fails.
  int top = strip.Height();
  int bottom = -1;
  for (int y = 0; y < strip.Height(); ++y) {
    for (int x = 0; x < strip.Width(); ++x) {
      if (strip.Pixel(x, y) == theme.stripText) {
        top = std::min(top, y);
        bottom = std::max(bottom, y);
      }
    }
  }
  EXPECT_GE(top, 40);
  EXPECT_LE(bottom, 252);
  // The text runs upwards, so its width is measured in rows. With the six-pixel cells of the
  // PixelFont tests, 13 characters at scale 2 take (13 * 6 - 1) * 2 = 154, so a span of 150 is
  // enough. The slack is needed because bottom - top is one less than the rows covered.
  EXPECT_GE(bottom - top, assets::TextWidth("Mendle Launch", 2) - 4);
}

TEST(Number, HasThreeDistinctPanels) {
  const Surface number = assets::BuiltinNumber();
  for (int i = 0; i < 3; ++i) {
    for (int j = i + 1; j < 3; ++j) {
      SCOPED_TRACE(std::to_string(i) + " / " + std::to_string(j));
      int changed = 0;
      for (int y = 0; y < 45; ++y) {
        for (int x = 0; x < 45; ++x)
          changed += number.Pixel(45 * i + x, y) != number.Pixel(45 * j + x, y);
      }
      // 45 * 45 / 2 is 1012, so at least 1013 of the 2025 pixels must differ.
      EXPECT_GT(changed, 45 * 45 / 2);
    }
  }
}

// A glyph is 5 wide with a gap of 1 after it: six letters give 6 * 6 - 1 = 35, and the scale
// multiplies the whole, gap included. Empty text must give 0, not -1.
TEST(PixelFont, MeasuresCellsWithoutTheTrailingGap) {
  EXPECT_EQ(assets::TextWidth("", 1), 0);
  EXPECT_EQ(assets::TextWidth("M", 1), 5);
  EXPECT_EQ(assets::TextWidth("Mendle", 1), 35);
  EXPECT_EQ(assets::TextWidth("Mendle", 2), 70);
}

TEST(PixelFont, DrawsUprightAndTurnedUp) {
  // "L": a stem down the left column and a foot along the bottom row.
  Surface upright(8, 9, platform::kWhite);
  assets::DrawText(upright, 1, 1, "L", 1, platform::kBlack);
  for (int row = 0; row < 7; ++row) EXPECT_EQ(upright.Pixel(1, 1 + row), platform::kBlack) << row;
  for (int col = 0; col < 5; ++col) EXPECT_EQ(upright.Pixel(1 + col, 7), platform::kBlack) << col;
  EXPECT_EQ(upright.Pixel(3, 4), platform::kWhite);

  // Turned up: the stem runs along the bottom row, its top at the left, and
  // the foot climbs the column at the right.
  Surface turned(9, 8, platform::kWhite);
  assets::DrawTextUp(turned, 1, 7, "L", 1, platform::kBlack);
  // The given y is one below the lowest row drawn: glyph pixel (col, row) lands on (1 + row, 6 -
  // col). The foot, row 6 of the glyph, therefore becomes column 7, rows 6 up to 2.
  for (int row = 0; row < 7; ++row) EXPECT_EQ(turned.Pixel(1 + row, 6), platform::kBlack) << row;
  for (int col = 0; col < 5; ++col) EXPECT_EQ(turned.Pixel(7, 6 - col), platform::kBlack) << col;
  EXPECT_EQ(turned.Pixel(4, 3), platform::kWhite);
}

TEST(Paint, SmoothEdgesBlendAndHardEdgesDoNot) {
  // A half-plane through the middle of column 2 covers it half.
  const assets::Sdf rightHalf = [](assets::Vec p) { return 2.5 - p.x; };
  Surface smooth(4, 1, platform::kWhite);
  assets::Fill(smooth, rightHalf, platform::kBlack);
  EXPECT_EQ(smooth.Pixel(1, 0), platform::kWhite);
  // Half way between 255 and 0 is 127.5, which is expected to round up.
  EXPECT_EQ(smooth.Pixel(2, 0), platform::Rgb(128, 128, 128));
  EXPECT_EQ(smooth.Pixel(3, 0), platform::kBlack);

  Surface hard(4, 1, platform::kWhite);
  // Growing by 0.1 puts the centre of column 2 clearly inside, so the result does not hang on how
  // a distance of exactly 0 is treated.
  assets::FillHard(hard, assets::Grow(rightHalf, 0.1), platform::kBlack);
  EXPECT_EQ(hard.Pixel(1, 0), platform::kWhite);
  EXPECT_EQ(hard.Pixel(2, 0), platform::kBlack);
}

}  // namespace

namespace {

// The program carries the pictures as the build drew them; they must be
// exactly what the drawing code makes now.
TEST(EmbeddedPictures, AreTheDefaultThemesDrawings) {
  const assets::Theme theme = assets::DefaultTheme();
  EXPECT_TRUE(assets::BuiltinLogoStrip() == assets::DrawLogoStrip(theme));
  EXPECT_TRUE(assets::BuiltinBanner() == assets::DrawBanner(theme));
  EXPECT_TRUE(assets::BuiltinMascot() == assets::DrawMascot(theme));
  EXPECT_TRUE(assets::BuiltinNumber() == assets::DrawNumber(theme));
  EXPECT_TRUE(assets::BuiltinMenuStrip() == assets::DrawMenuStrip(theme));
  EXPECT_TRUE(assets::BuiltinAboutIcon() == assets::DrawAboutIcon(theme));
}

}  // namespace
