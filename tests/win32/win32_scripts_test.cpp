// SPDX-License-Identifier: MIT
// File names in scripts the surface's face lacks print in a face that has
// them, shaped by Uniscribe: real glyphs in the text colour, not the
// face's boxes.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <string>

#include "platform/surface.h"
#include "platform/win32/wide.h"
#include "platform/win32/win32_shaped_line.h"
#include "platform/win32/win32_text.h"
#include "win32_fixture.h"

namespace {

using platform::Surface;

// Pixels of nearly the text colour (black) on white.
int DarkInk(const Surface& s) {
  int dark = 0;
  for (int y = 0; y < s.Height(); ++y) {
    for (int x = 0; x < s.Width(); ++x) {
      const platform::Color c = s.Pixel(x, y);
      dark += platform::RedOf(c) < 80 && platform::GreenOf(c) < 80 && platform::BlueOf(c) < 80;
    }
  }
  return dark;
}

int CALLBACK NoteFace(const LOGFONTW*, const TEXTMETRICW*, DWORD, LPARAM found) {
  *reinterpret_cast<bool*>(found) = true;
  return 0;
}

bool FaceInstalled(const wchar_t* face) {
  LOGFONTW query{};
  query.lfCharSet = DEFAULT_CHARSET;
  lstrcpynW(query.lfFaceName, face, LF_FACESIZE);
  bool found = false;
  HDC dc = CreateCompatibleDC(nullptr);
  EnumFontFamiliesExW(dc, &query, NoteFace, reinterpret_cast<LPARAM>(&found), 0);
  DeleteDC(dc);
  return found;
}

class Win32ScriptsTest : public ::testing::Test, public win32test::BackendTest {
 protected:
  static Surface PrintedBy(platform::win32::Win32TextRenderer& renderer, const std::string& text) {
    Surface s(220, 30, platform::kWhite);
    s.Cls();
    s.SetForeColor(platform::kBlack);
    s.SetTextFont({"ＭＳ Ｐゴシック", 11.25});
    renderer.Print(s, text);
    return s;
  }
  Surface Printed(const std::string& text) { return PrintedBy(text_, text); }
  platform::win32::Win32TextRenderer text_;
};

TEST_F(Win32ScriptsTest, NamesInOtherScriptsPrintRealGlyphsNotBoxes) {
  struct Case {
    const char* text;
    const char* boxes;  // as many characters no face has
  };
  for (const Case c :
       {Case{"مرحبا.txt", "\U000F0000\U000F0001\U000F0002\U000F0003\U000F0004.txt"},
        Case{"שלום.txt", "\U000F0000\U000F0001\U000F0002\U000F0003.txt"},
        Case{"नमस्ते.txt", "\U000F0000\U000F0001\U000F0002\U000F0003\U000F0004\U000F0005.txt"},
        Case{"สวัสดี.txt", "\U000F0000\U000F0001\U000F0002\U000F0003\U000F0004\U000F0005.txt"}}) {
    const Surface text = Printed(c.text);
    const Surface boxes = Printed(c.boxes);
    EXPECT_GT(DarkInk(text), 30) << c.text;
    EXPECT_FALSE(text == boxes) << c.text;
  }
}

TEST_F(Win32ScriptsTest, ACombiningAccentPrintsOverItsLetterAsThePrecomposedOneDoes) {
  // The Japanese faces have the accent as a glyph with a width of its own.
  EXPECT_TRUE(Printed("Cafe\u0301.txt") == Printed("Caf\u00e9.txt"));
  EXPECT_FALSE(Printed("Cafe\u0301.txt") == Printed("Cafe.txt"));
}

// The leftmost columns with ink, as far as the given width.
bool SameLeftColumns(const Surface& a, const Surface& b, int width) {
  for (int y = 0; y < a.Height(); ++y) {
    for (int x = 0; x < width; ++x) {
      if (a.Pixel(x, y) != b.Pixel(x, y)) return false;
    }
  }
  return true;
}

// A sentence with an isolated name of the other direction reads in its
// own direction: it starts at the left with its bracket, and the marks
// draw nothing.
TEST_F(Win32ScriptsTest, AnIsolatedNameTurnsOnlyItself) {
  const Surface bracket = Printed("「");
  EXPECT_TRUE(SameLeftColumns(Printed("「\u2068مرحبا.txt\u2069」を"), bracket, 10));
  EXPECT_FALSE(SameLeftColumns(Printed("「مرحبا.txt」を"), bracket, 10))
      << "without the isolates the name turns the line";
  EXPECT_TRUE(Printed("「\u2068abc\u2069」") == Printed("「abc」"));
}

TEST(ComposedMarksTest, ComposesABaseWithItsMarksAndNothingElse) {
  using platform::win32::ComposedMarks;
  struct Case {
    const wchar_t* line;
    const wchar_t* composed;
  };
  for (const Case c : {
           Case{L"Cafe\u0301.txt", L"Caf\u00e9.txt"},
           // In canonical order first; what has no one character stays a mark.
           Case{L"e\u0301\u0323", L"\u1eb9\u0301"},
           Case{L"A\u030a", L"\u00c5"},
           // A compatibility ideograph keeps its own glyph, marks or not.
           Case{L"\ufa19", L"\ufa19"},
           Case{L"\ufa19\u0301", L"\ufa19\u0301"},
           // Marks Unicode does not compose, and a lone mark.
           Case{L"\u0915\u094d\u0937", L"\u0915\u094d\u0937"},
           Case{L"\u0e17\u0e35\u0e48", L"\u0e17\u0e35\u0e48"},
           Case{L"\u0301x", L"\u0301x"},
           Case{L"\U0001F469\u200d\U0001F4BB", L"\U0001F469\u200d\U0001F4BB"},
           Case{L"", L""},
       }) {
    EXPECT_EQ(ComposedMarks(c.line), std::wstring(c.composed)) << platform::win32::Narrow(c.line);
  }
}

TEST_F(Win32ScriptsTest, EmojiPrintInAFaceThatHasThem) {
  if (!FaceInstalled(L"Segoe UI Emoji") && !FaceInstalled(L"Segoe UI Symbol") &&
      !FaceInstalled(L"Symbola") && !FaceInstalled(L"Noto Color Emoji"))
    GTEST_SKIP() << "no face with emoji (scripts/setup.sh installs two)";
  struct Case {
    const char* text;
    const char* boxes;
  };
  for (const Case c : {Case{"\U0001F600.txt", "\U000F0000.txt"},
                       Case{"\U0001F469\u200d\U0001F4BB.txt", "\U000F0000\u200d\U000F0001.txt"}}) {
    const Surface text = Printed(c.text);
    EXPECT_GT(DarkInk(text), 30) << c.text;
    EXPECT_FALSE(text == Printed(c.boxes)) << c.text;
    // A character of another plane printed before: the face found for it
    // is not taken for the emoji.
    platform::win32::Win32TextRenderer after;
    PrintedBy(after, "\U00020BB7\u91ce\u5bb6.txt");
    EXPECT_TRUE(PrintedBy(after, c.text) == text) << c.text;
  }
}

// Pixels of a strong colour: no grey of any shade, nor the text's black.
int ColourInk(const Surface& s) {
  int colour = 0;
  for (int y = 0; y < s.Height(); ++y) {
    for (int x = 0; x < s.Width(); ++x) {
      const platform::Color c = s.Pixel(x, y);
      const int high = std::max({platform::RedOf(c), platform::GreenOf(c), platform::BlueOf(c)});
      const int low = std::min({platform::RedOf(c), platform::GreenOf(c), platform::BlueOf(c)});
      colour += high - low > 48;
    }
  }
  return colour;
}

// The columns from the first with ink (not white) to the last.
int InkWidth(const Surface& s) {
  int left = s.Width(), right = -1;
  for (int y = 0; y < s.Height(); ++y) {
    for (int x = 0; x < s.Width(); ++x) {
      if (s.Pixel(x, y) != platform::kWhite) {
        left = std::min(left, x);
        right = std::max(right, x);
      }
    }
  }
  return right < left ? 0 : right - left + 1;
}

// The colour emoji face of a Linux desktop, whose pictures GDI does not
// draw, prints in colour from its own tables; a sequence is one picture.
TEST_F(Win32ScriptsTest, EmojiPrintInColourFromTheColourFace) {
  if (!FaceInstalled(L"Noto Color Emoji"))
    GTEST_SKIP() << "no colour emoji face (scripts/setup.sh installs Noto Color Emoji)";
  const Surface grinning = Printed("\U0001F600");
  EXPECT_GT(ColourInk(grinning), 40);
  // About the size of the text: scaled from the face's strike to its em.
  EXPECT_GE(InkWidth(grinning), 10);
  EXPECT_LE(InkWidth(grinning), 20);
  struct Case {
    const char* sequence;
    const char* apart;  // its emoji one by one
  };
  for (const Case c : {
           Case{"\U0001F469\u200d\U0001F4BB", "\U0001F469\U0001F4BB"},      // woman technologist
           Case{"\u2764\ufe0f\u200d\U0001F525", "\u2764\ufe0f\U0001F525"},  // heart on fire
           Case{"\U0001F1EF\U0001F1F5", "\U0001F1EF\u200b\U0001F1F5"},      // the flag of Japan
           Case{"1\ufe0f\u20e3", "1\u200b\u20e3"},                          // a keycap
           Case{"\U0001F44B\U0001F3FD", "\U0001F44B\u200b\U0001F3FD"},      // a skin tone
       }) {
    const Surface sequence = Printed(c.sequence);
    const Surface apart = Printed(c.apart);
    EXPECT_GT(ColourInk(sequence), 15) << c.sequence;
    EXPECT_LE(InkWidth(sequence), InkWidth(grinning) + 2) << c.sequence;
    EXPECT_GT(InkWidth(apart), InkWidth(sequence)) << c.apart;
  }
  // A sequence that no face has (of an emoji not yet in Unicode) prints as
  // boxes and leaves the emoji printed after it in colour.
  platform::win32::Win32TextRenderer after;
  EXPECT_LT(ColourInk(PrintedBy(after, "\U0001F469\u200d\U0001FAFF.txt")), 10);
  EXPECT_GT(ColourInk(PrintedBy(after, "\U0001F469.txt")), 40);
  // In a name: the emoji in colour, the rest in the surface's face.
  const Surface name = Printed("\U0001F600.txt");
  EXPECT_GT(ColourInk(name), 40);
  EXPECT_GT(DarkInk(name), DarkInk(grinning) + 20);
}

// How many pixels are nearly the colour.
int PixelsOf(const Surface& s, platform::Color colour) {
  int count = 0;
  for (int y = 0; y < s.Height(); ++y) {
    for (int x = 0; x < s.Width(); ++x) {
      const platform::Color c = s.Pixel(x, y);
      count += std::abs(platform::RedOf(c) - platform::RedOf(colour)) < 24 &&
               std::abs(platform::GreenOf(c) - platform::GreenOf(colour)) < 24 &&
               std::abs(platform::BlueOf(c) - platform::BlueOf(colour)) < 24;
    }
  }
  return count;
}

// The Windows emoji face draws its emoji in layers of outline glyphs, each
// in a colour of its palette: the tests' own face of that family stands
// for it (a red square under a blue one, and a sequence joined into a
// green square under one in the text's colour).
TEST_F(Win32ScriptsTest, LayeredEmojiPrintEachLayerInItsColour) {
  if (FaceInstalled(L"Segoe UI Emoji")) GTEST_SKIP() << "the real face is installed";
  const std::wstring file = platform::win32::Widen(MENDLE_COLOUR_FACE);
  ASSERT_GT(AddFontResourceExW(file.c_str(), FR_PRIVATE, nullptr), 0);
  {
    platform::win32::Win32TextRenderer renderer;
    const platform::Color red = platform::Rgb(255, 0, 0), blue = platform::Rgb(0, 0, 255),
                          green = platform::Rgb(0, 160, 0);
    const Surface grinning = PrintedBy(renderer, "\U0001F600.txt");
    EXPECT_GT(PixelsOf(grinning, red), 20);
    EXPECT_GT(PixelsOf(grinning, blue), 4);
    // The blue square lies within the red one: drawn after it.
    EXPECT_LT(PixelsOf(grinning, blue), PixelsOf(grinning, red));
    const Surface joined = PrintedBy(renderer, "\U0001F469\u200d\U0001F4BB");
    EXPECT_GT(PixelsOf(joined, green), 20);
    EXPECT_GT(DarkInk(joined), 4);
    EXPECT_EQ(PixelsOf(joined, red) + PixelsOf(joined, blue), 0);
    const Surface apart = PrintedBy(renderer, "\U0001F469\U0001F4BB");
    EXPECT_GT(PixelsOf(apart, red), 20);
    EXPECT_GT(PixelsOf(apart, blue), 20);
    EXPECT_EQ(PixelsOf(apart, green), 0);
  }
  RemoveFontResourceExW(file.c_str(), FR_PRIVATE, nullptr);
}

}  // namespace
