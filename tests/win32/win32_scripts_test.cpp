// SPDX-License-Identifier: MIT
// File names in scripts the surface's face lacks print in a face that has
// them, shaped by Uniscribe: real glyphs in the text colour, not the
// face's boxes.
#include <gtest/gtest.h>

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

TEST_F(Win32ScriptsTest, EmojiPrintInAFaceThatHasThemInOutlines) {
  // Wine draws no glyph of a bitmap-only colour face.
  if (!FaceInstalled(L"Segoe UI Emoji") && !FaceInstalled(L"Segoe UI Symbol") &&
      !FaceInstalled(L"Symbola"))
    GTEST_SKIP() << "no face with emoji in outlines (scripts/setup.sh installs Symbola)";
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

}  // namespace
