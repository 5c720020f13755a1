// SPDX-License-Identifier: MIT
// Surfaces on the screen, read back from it; text with real Japanese
// glyphs; icons; drops of file lists.
#include <gtest/gtest.h>

#include "platform/win32/win32_api.h"

#include <shlobj.h>

#include <cstring>
#include <string>
#include <vector>

#include "platform/surface.h"
#include "platform/win32/wide.h"
#include "platform/win32/win32_icons.h"
#include "platform/win32/win32_surface_view.h"
#include "platform/win32/win32_text.h"
#include "platform/win32/win32_window.h"
#include "win32_fixture.h"

namespace {

using platform::Color;
using platform::Rgb;
using platform::Surface;
using platform::win32::Win32SurfaceView;
using platform::win32::Win32Window;

// Counts every pixel that differs at all from the background, so the soft edges of smoothed text
// count as ink too.
int InkOf(const Surface& s, Color background) {
  int ink = 0;
  for (int y = 0; y < s.Height(); ++y) {
    for (int x = 0; x < s.Width(); ++x) ink += s.Pixel(x, y) != background;
  }
  return ink;
}

class Win32SurfaceTest : public ::testing::Test, public win32test::BackendTest {
 protected:
  std::unique_ptr<platform::Window> ShownWindow(int widthPx, int heightPx) {
    platform::WindowOptions options;
    // Places are in twips, 1440 to the inch: 1500 of them are 100 pixels at 96 dots per inch.
    options.left = 1500;
    options.top = 1500;
    options.width = widthPx * platform::kTwipsPerPixel;
    options.height = heightPx * platform::kTwipsPerPixel;
    auto window = os().windows.CreateWindow(options);
    // A new window is hidden. This call shows it and also keeps it above other programs' windows,
    // which would otherwise cover the pixels that ScreenPixel reads.
    window->SetTopmost(1);
    return window;
  }

  // What the screen shows at a client pixel of a child window.
  static Color ScreenPixel(HWND hwnd, int x, int y) {
    // The window's own DC reads what is displayed there. A point outside its visible part yields
    // CLR_INVALID, whose three colour bytes read as white, so a white result can also mean that
    // nothing was read.
    HDC dc = GetDC(hwnd);
    const COLORREF c = GetPixel(dc, x, y);
    ReleaseDC(hwnd, dc);
    return Rgb(GetRValue(c), GetGValue(c), GetBValue(c));
  }
};

TEST_F(Win32SurfaceTest, ARefreshedSurfaceIsWhatTheScreenShows) {
  auto window = ShownWindow(64, 32);
  Surface picture(48, 32, platform::kWhite);
  picture.SetBackColor(Rgb(0, 0, 255));
  for (int y = 0; y < 32; ++y) {
    // Red follows the column and green the row, so a shifted, mirrored or badly scaled copy gives
    // a wrong colour. The largest values are 47 * 5 = 235 and 31 * 7 = 217, which fit a byte.
    for (int x = 0; x < 48; ++x) picture.SetPixel(x, y, Rgb(x * 5, y * 7, 40));
  }
  auto view = window->CreateSurfaceView(picture);
  // The view is 64 pixels wide and the picture 48, which leaves 16 columns for the background
  // colour.
  view->SetBounds(0, 0, 64 * platform::kTwipsPerPixel, 32 * platform::kTwipsPerPixel);
  view->Refresh();
  HWND hwnd = static_cast<Win32SurfaceView&>(*view).Handle();
  const auto& scale = dpi();
  // Each of the logic's pixels covers DotsPerInch / 96 pixels of the device.
  const auto at = [&](int x, int y) {
    return ScreenPixel(hwnd, scale.LogicalToDevice(x), scale.LogicalToDevice(y));
  };
  // Painting needs the message loop, so the first look at the screen pumps until the colour
  // arrives. Pixel (10, 20) was set to 10 * 5 = 50 and 20 * 7 = 140. The later checks need no
  // wait, as the picture is up by then.
  ASSERT_TRUE(PumpUntil([&] { return at(10, 20) == Rgb(50, 140, 40); })) << std::hex << at(10, 20);
  EXPECT_EQ(at(0, 0), Rgb(0, 0, 40));
  EXPECT_EQ(at(47, 31), Rgb(235, 217, 40));
  // Beyond the picture: the surface's background colour.
  EXPECT_EQ(at(56, 10), Rgb(0, 0, 255));

  // Drawing shows only with the next refresh.
  picture.SetPixel(10, 20, Rgb(255, 0, 0));
  view->Refresh();
  EXPECT_TRUE(PumpUntil([&] { return at(10, 20) == Rgb(255, 0, 0); }));
}

TEST_F(Win32SurfaceTest, AViewMadeLaterCoversTheOnesBeforeIt) {
  // The menu's rows, then its strip along the left edge.
  auto window = ShownWindow(100, 40);
  Surface rows(100, 40, Rgb(240, 240, 240));
  Surface strip(20, 40, Rgb(0, 0, 200));
  auto rowsView = window->CreateSurfaceView(rows);
  rowsView->SetBounds(0, 0, 100 * platform::kTwipsPerPixel, 40 * platform::kTwipsPerPixel);
  auto stripView = window->CreateSurfaceView(strip);
  // Both views start at the window's corner, so x = 10 lies in both of them and x = 50 in the rows
  // alone.
  stripView->SetBounds(0, 0, 20 * platform::kTwipsPerPixel, 40 * platform::kTwipsPerPixel);
  rowsView->Refresh();
  stripView->Refresh();
  HWND top = static_cast<Win32Window&>(*window).Handle();
  const auto at = [&](int x, int y) {
    return ScreenPixel(top, dpi().LogicalToDevice(x), dpi().LogicalToDevice(y));
  };
  ASSERT_TRUE(PumpUntil([&] { return at(50, 20) == Rgb(240, 240, 240); }));
  EXPECT_TRUE(PumpUntil([&] { return at(10, 20) == Rgb(0, 0, 200); })) << std::hex << at(10, 20);
  // Refreshing the lower one does not paint over the strip.
  rows.Cls();
  rowsView->Refresh();
  // A change that must not come cannot be waited for with PumpUntil; a fixed 100 ms gives a wrong
  // repaint the time to show.
  PumpFor(100);
  EXPECT_EQ(at(10, 20), Rgb(0, 0, 200));
}

TEST_F(Win32SurfaceTest, JapaneseTextPrintsRealGlyphsOfAFaceThatHasThem) {
  platform::win32::Win32TextRenderer text;
  const platform::Font font{"ＭＳ Ｐゴシック", 11.25};
  Surface one(80, 24, platform::kWhite);
  one.SetTextFont(font);
  Surface other(80, 24, platform::kWhite);
  other.SetTextFont(font);
  text.Print(one, "日本");
  text.Print(other, "語学");
  // Missing glyphs would print the same box for every character.
  EXPECT_GT(InkOf(one, platform::kWhite), 40);
  EXPECT_GT(InkOf(other, platform::kWhite), 40);
  // Two different words must give different pictures, which a row of identical boxes would not.
  EXPECT_FALSE(one == other);
  // The face the mapper chose holds every glyph printed.
  const std::wstring face = text.ChosenFace(font);
  // GDI's mapper puts another face in place of one that is not installed, so this name may differ
  // from the one asked for, and the failure messages below print it.
  ASSERT_FALSE(face.empty());
  // A proportional face, as the named one is: "ｉ" is narrower than "Ｗ".
  {
    HDC dc = CreateCompatibleDC(nullptr);
    HFONT handle = platform::win32::CreateSurfaceFont(font);
    HGDIOBJ old = SelectObject(dc, handle);
    SIZE narrow{}, wide{};
    // In a fixed-pitch Japanese face all full-width letters have the same width, and the two
    // extents would be equal.
    GetTextExtentPoint32W(dc, L"ｉｉｉ", 3, &narrow);
    GetTextExtentPoint32W(dc, L"ＷＷＷ", 3, &wide);
    EXPECT_LT(narrow.cx, wide.cx) << platform::win32::Narrow(face);
    // GDI does not delete a font that is still selected into a DC, so the old one goes back first.
    SelectObject(dc, old);
    DeleteObject(handle);
    DeleteDC(dc);
  }
  HDC dc = CreateCompatibleDC(nullptr);
  HFONT handle = platform::win32::CreateSurfaceFont(font);
  HGDIOBJ old = SelectObject(dc, handle);
  // Kanji, katakana and hiragana are all sampled, since a face may hold one script and lack
  // another.
  const std::wstring sample = L"日本語学アイウあいう";
  std::vector<WORD> glyphs(sample.size());
  // With this flag a missing character comes back as 0xFFFF. Without it the face's default glyph
  // would be returned and the loop below could not tell the difference.
  ASSERT_NE(GetGlyphIndicesW(dc, sample.c_str(), static_cast<int>(sample.size()), glyphs.data(),
                             GGI_MARK_NONEXISTING_GLYPHS),
            GDI_ERROR);
  for (std::size_t i = 0; i < glyphs.size(); ++i) {
    EXPECT_NE(glyphs[i], 0xFFFF) << "no glyph for character " << i << " in "
                                 << platform::win32::Narrow(face);
  }
  SelectObject(dc, old);
  DeleteObject(handle);
  DeleteDC(dc);
}

TEST_F(Win32SurfaceTest, PrintingBlendsOverThePictureAndMovesTheTextCursor) {
  platform::win32::Win32TextRenderer text;
  Surface s(120, 60, Rgb(0, 128, 0));
  s.Cls();
  s.SetForeColor(platform::kWhite);
  s.SetTextFont({"", 9});
  s.SetCurrentX(5);
  s.SetCurrentY(3);
  text.Print(s, "Skin\r\nchange");
  // The text has two lines, with CR LF counting as one break, and Print ends its last line too. So
  // the cursor moves down two line heights from 3: with lines of 12 it would stand at 27, and (27
  // - 3) / 2 = 12.
  const double lineHeight = (s.CurrentY() - 3) / 2;
  EXPECT_GT(lineHeight, 8);
  EXPECT_LT(lineHeight, 20);
  // After printing, the column goes back to 0, not to the 5 where the text began.
  EXPECT_EQ(s.CurrentX(), 0);
  int white = 0;
  for (int y = 0; y < s.Height(); ++y) {
    for (int x = 0; x < s.Width(); ++x) {
      const Color c = s.Pixel(x, y);
      white += c == platform::kWhite;
      // No pixel lost its top byte, and none left the green-to-white blend.
      EXPECT_EQ(s.Bits()[y * s.Width() + x] >> 24, 0xFFu);
      // Red and blue both run from 0 in the background to 255 in the text, so any even blend keeps
      // them equal. Smoothing that treats the colour channels separately, as ClearType does, would
      // part them.
      EXPECT_EQ(platform::RedOf(c), platform::BlueOf(c));
    }
  }
  EXPECT_GT(white, 20);
  // Nothing printed left of the cursor's column or above its row.
  for (int y = 0; y < s.Height(); ++y) EXPECT_EQ(s.Pixel(0, y), Rgb(0, 128, 0));
  for (int x = 0; x < s.Width(); ++x) EXPECT_EQ(s.Pixel(x, 0), Rgb(0, 128, 0));
}

// Whether a device companion holds detail finer than its logical pixels:
// some block of scale x scale pixels that is not of one colour.
bool HasFinerDetail(const Surface& s) {
  const int scale = s.Scale();
  for (int y = 0; y < s.Height(); ++y) {
    for (int x = 0; x < s.Width(); ++x) {
      // The block's top left device pixel is the reference. At scale 2, logical pixel (3, 1)
      // starts at device column 6 of row 2, and the four pixels from there are compared. At scale
      // 1 a block is a single pixel, so the answer is false.
      const std::uint32_t first = s.DeviceBits()[(y * scale) * s.DeviceWidth() + x * scale];
      for (int dy = 0; dy < scale; ++dy) {
        for (int dx = 0; dx < scale; ++dx) {
          if (s.DeviceBits()[(y * scale + dy) * s.DeviceWidth() + x * scale + dx] != first) {
            return true;
          }
        }
      }
    }
  }
  return false;
}

TEST_F(Win32SurfaceTest, OnADenseScreenTextAndIconsAreDrawnAtTheDevicesResolution) {
  platform::win32::Win32TextRenderer text(2);
  Surface s(80, 24, platform::kWhite);
  s.SetTextFont({"ＭＳ Ｐゴシック", 9});
  text.Print(s, "日本語");
  // The surface was made without a scale; printing with a renderer of scale 2 gave it device
  // pixels, 80 * 2 = 160 to a row.
  ASSERT_EQ(s.Scale(), 2);
  EXPECT_EQ(s.DeviceWidth(), 160);
  EXPECT_GT(InkOf(s, platform::kWhite), 20);
  EXPECT_TRUE(HasFinerDetail(s));

  auto icons = platform::win32::CreateWin32Icons(2);
  Surface slot(32, 32, Rgb(1, 2, 3));
  wchar_t system[MAX_PATH] = {};
  GetSystemDirectoryW(system, MAX_PATH);
  ASSERT_TRUE(icons->DrawIcon(slot, 0, 0, platform::win32::Narrow(system) + "\\notepad.exe"));
  ASSERT_EQ(slot.Scale(), 2);
  // An icon drawn at 32 pixels and merely doubled would have blocks of one colour and fail here.
  EXPECT_TRUE(HasFinerDetail(slot));
  // The logical pixels are the 32-pixel icon, as at normal density.
  Surface normal(32, 32, Rgb(1, 2, 3));
  ASSERT_TRUE(os().icons.DrawIcon(normal, 0, 0, platform::win32::Narrow(system) + "\\notepad.exe"));
  EXPECT_TRUE(normal == slot);
}

TEST_F(Win32SurfaceTest, TextOutsideTheSurfaceIsCutNotWrittenPastIt) {
  platform::win32::Win32TextRenderer text;
  Surface s(10, 10, platform::kWhite);
  s.SetCurrentX(-30);
  // The text starts 30 pixels left of a surface 10 wide and 4 rows above its bottom edge, so it
  // crosses the left, right and lower edges. No pixel is checked; the point is that the call keeps
  // to the surface's memory.
  s.SetCurrentY(6);
  text.Print(s, "WWWWWWWWWW");
  Surface none;
  text.Print(none, "x\ny");
  // A surface made without a size still has its text cursor moved down.
  EXPECT_GT(none.CurrentY(), 0);
}

TEST_F(Win32SurfaceTest, IconsOfProgramsAndFoldersAreDrawnAndMissingPathsAreNot) {
  Surface s(96, 32, Rgb(1, 2, 3));
  s.Cls();
  wchar_t system[MAX_PATH] = {};
  GetSystemDirectoryW(system, MAX_PATH);
  const std::string notepad = platform::win32::Narrow(system) + "\\notepad.exe";
  EXPECT_TRUE(os().icons.DrawIcon(s, 0, 0, notepad));
  EXPECT_TRUE(os().icons.DrawIcon(s, 32, 0, platform::win32::Narrow(system)));
  // Both failing calls aim at the third slot, which must therefore keep its colour.
  EXPECT_FALSE(os().icons.DrawIcon(s, 64, 0, "C:\\no\\such\\file.exe"));
  EXPECT_FALSE(os().icons.DrawIcon(s, 64, 0, ""));
  int first = 0, second = 0, third = 0;
  for (int y = 0; y < 32; ++y) {
    for (int x = 0; x < 32; ++x) {
      // The three slots lie side by side, 32 pixels each. The odd colour (1, 2, 3) is unlikely
      // within an icon, so a pixel that differs from it was drawn.
      first += s.Pixel(x, y) != Rgb(1, 2, 3);
      second += s.Pixel(32 + x, y) != Rgb(1, 2, 3);
      third += s.Pixel(64 + x, y) != Rgb(1, 2, 3);
    }
  }
  EXPECT_GT(first, 100);
  EXPECT_GT(second, 100);
  EXPECT_EQ(third, 0);
  // Transparent corners keep what was there.
  EXPECT_EQ(s.Bits()[0] >> 24, 0xFFu);
}

// A file list as the shell hands it over in WM_DROPFILES.
HGLOBAL DropOf(const std::vector<std::wstring>& files, POINT at) {
  // Each name carries its own terminator, and one more ends the list; the 1 is for that last one.
  // For names of 18 and 8 characters this gives 1 + 19 + 9 = 29.
  std::size_t chars = 1;
  for (const auto& f : files) chars += f.size() + 1;
  // The block has to be movable global memory, as the shell's are. It is not freed here: whoever
  // handles WM_DROPFILES owns it and releases it with DragFinish.
  HGLOBAL memory = GlobalAlloc(GHND, sizeof(DROPFILES) + chars * sizeof(wchar_t));
  auto* drop = static_cast<DROPFILES*>(GlobalLock(memory));
  // The offset from the start of the header to the first name, which follows directly.
  drop->pFiles = sizeof(DROPFILES);
  drop->pt = at;
  // FALSE means that the point is in client coordinates; fWide below marks the names as UTF-16.
  drop->fNC = FALSE;
  drop->fWide = TRUE;
  auto* names = reinterpret_cast<wchar_t*>(drop + 1);
  for (const auto& f : files) {
    std::memcpy(names, f.c_str(), (f.size() + 1) * sizeof(wchar_t));
    names += f.size() + 1;
  }
  *names = L'\0';
  GlobalUnlock(memory);
  return memory;
}

TEST_F(Win32SurfaceTest, ADropDeliversItsFilesInOrderAtTheLogicsPixels) {
  auto window = ShownWindow(200, 32);
  Surface bar(200, 32, platform::kWhite);
  auto view = window->CreateSurfaceView(bar);
  view->SetBounds(0, 0, 200 * platform::kTwipsPerPixel, 32 * platform::kTwipsPerPixel);
  view->SetAcceptsDrops(true);
  HWND hwnd = static_cast<Win32SurfaceView&>(*view).Handle();
  // Explorer offers file drops only to windows with this extended style.
  EXPECT_TRUE(GetWindowLongPtrW(hwnd, GWL_EXSTYLE) & WS_EX_ACCEPTFILES);

  std::vector<platform::DropData> drops;
  double dropX = -1, dropY = -1;
  view->onDrop = [&](const platform::DropData& data, double x, double y) {
    // The data is copied out, so that the checks can run after the handler has returned.
    drops.push_back(data);
    dropX = x;
    dropY = y;
  };
  // The message carries device pixels: at 144 dots per inch this point is (150, 24), and the
  // handler still has to get (100, 16).
  const POINT at{dpi().LogicalToDevice(100), dpi().LogicalToDevice(16)};
  PostMessageW(
      hwnd, WM_DROPFILES,
      reinterpret_cast<WPARAM>(DropOf({L"C:\\ドキュメント\\メモ 1.txt", L"C:\\b.exe"}, at)), 0);
  ASSERT_TRUE(PumpUntil([&] { return !drops.empty(); }));
  ASSERT_TRUE(drops[0].hasFileList);
  EXPECT_EQ(drops[0].files,
            (std::vector<std::string>{"C:\\ドキュメント\\メモ 1.txt", "C:\\b.exe"}));
  EXPECT_DOUBLE_EQ(dropX, 100);
  EXPECT_DOUBLE_EQ(dropY, 16);

  view->SetAcceptsDrops(false);
  EXPECT_FALSE(GetWindowLongPtrW(hwnd, GWL_EXSTYLE) & WS_EX_ACCEPTFILES);
}

TEST_F(Win32SurfaceTest, PointerEventsComeInTheLogicsPixelsWithTheButtonsHeld) {
  auto window = ShownWindow(200, 32);
  Surface bar(200, 32, platform::kWhite);
  auto view = window->CreateSurfaceView(bar);
  view->SetBounds(0, 0, 200 * platform::kTwipsPerPixel, 32 * platform::kTwipsPerPixel);
  HWND hwnd = static_cast<Win32SurfaceView&>(*view).Handle();
  std::vector<std::string> events;
  view->onPointerDown = [&](int b, double x, double y) {
    events.push_back("down " + std::to_string(b) + " " + std::to_string(int(x)) + "," +
                     std::to_string(int(y)));
  };
  view->onPointerMove = [&](int b, double x, double) {
    events.push_back("move " + std::to_string(b) + " " + std::to_string(int(x)));
  };
  view->onPointerUp = [&](int b, double x, double) {
    events.push_back("up " + std::to_string(b) + " " + std::to_string(int(x)));
  };
  const auto& d = dpi();
  const auto at = [&](int x, int y) {
    return MAKELPARAM(d.LogicalToDevice(x), d.LogicalToDevice(y));
  };
  // SendMessage runs the window's procedure before it returns, so no pumping is needed. The WPARAM
  // flags name the buttons that are down after the event.
  SendMessageW(hwnd, WM_LBUTTONDOWN, MK_LBUTTON, at(70, 10));
  EXPECT_EQ(GetCapture(), hwnd);
  SendMessageW(hwnd, WM_MOUSEMOVE, MK_LBUTTON | MK_RBUTTON, at(90, 10));
  SendMessageW(hwnd, WM_RBUTTONUP, MK_LBUTTON, at(90, 10));
  // Releasing the right button leaves the left one held, so the mouse stays captured until the
  // last button is up.
  EXPECT_EQ(GetCapture(), hwnd);
  SendMessageW(hwnd, WM_LBUTTONUP, 0, at(95, 10));
  EXPECT_NE(GetCapture(), hwnd);
  // A press or release reports the one button that changed, 1 for left and 2 for right, while a
  // move reports the sum of those held, 1 + 2 = 3. No press of the right button was sent, so that
  // 3 comes from the message's own flags.
  EXPECT_EQ(events, (std::vector<std::string>{"down 1 70,10", "move 3 90", "up 2 90", "up 1 95"}));
}

}  // namespace
