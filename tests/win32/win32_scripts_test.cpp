// SPDX-License-Identifier: MIT
// File names in scripts the surface's face lacks print in a face that has
// them, shaped by Uniscribe: real glyphs in the text colour, not the
// face's boxes.
#include <gtest/gtest.h>

#include <string>

#include "platform/surface.h"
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

class Win32ScriptsTest : public ::testing::Test, public win32test::BackendTest {
 protected:
  Surface Printed(const std::string& text) {
    Surface s(220, 30, platform::kWhite);
    s.Cls();
    s.SetForeColor(platform::kBlack);
    s.SetTextFont({"ＭＳ Ｐゴシック", 11.25});
    text_.Print(s, text);
    return s;
  }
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

}  // namespace
