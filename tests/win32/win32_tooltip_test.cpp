// SPDX-License-Identifier: MIT
// A surface's tip is the system's control, shown by it; its text is
// printed by the backend's shaper with its fallback faces (real glyphs of
// every script, where the control's own font has boxes) in a window
// fitted to that text.
#include <gtest/gtest.h>

#include "platform/win32/win32_api.h"

#include <commctrl.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "platform/surface.h"
#include "platform/win32/win32_surface_view.h"
#include "win32_fixture.h"

namespace {

using platform::Surface;

// What the tip's client area shows, row by row, as 0x00RRGGBB.
struct Shown {
  int width = 0;
  int height = 0;
  std::vector<std::uint32_t> pixels;
  COLORREF back = 0;

  bool Ink(int x, int y) const {
    const std::uint32_t c = pixels[static_cast<std::size_t>(y) * width + x];
    const int distance = std::abs(static_cast<int>((c >> 16) & 0xFF) - GetRValue(back)) +
                         std::abs(static_cast<int>((c >> 8) & 0xFF) - GetGValue(back)) +
                         std::abs(static_cast<int>(c & 0xFF) - GetBValue(back));
    return distance > 96;
  }
  int InkCount() const {
    int count = 0;
    for (int y = 0; y < height; ++y) {
      for (int x = 0; x < width; ++x) count += Ink(x, y);
    }
    return count;
  }
  // The first and last columns with ink.
  std::pair<int, int> InkColumns() const {
    int first = width, last = -1;
    for (int y = 0; y < height; ++y) {
      for (int x = 0; x < width; ++x) {
        if (!Ink(x, y)) continue;
        first = std::min(first, x);
        last = std::max(last, x);
      }
    }
    return {first, last};
  }
  // The ink of the rows and columns between the first and last with ink.
  Shown InkBox() const {
    int top = height, bottom = -1;
    for (int y = 0; y < height; ++y) {
      for (int x = 0; x < width; ++x) {
        if (!Ink(x, y)) continue;
        top = std::min(top, y);
        bottom = std::max(bottom, y);
      }
    }
    const auto [first, last] = InkColumns();
    Shown box;
    box.back = back;
    if (last < first) return box;
    box.width = last - first + 1;
    box.height = bottom - top + 1;
    for (int y = top; y <= bottom; ++y) {
      for (int x = first; x <= last; ++x) box.pixels.push_back(Ink(x, y) ? 0 : back);
    }
    return box;
  }
  // Whether the ink of a glyph (InkBox) shows anywhere, pixel for pixel.
  bool Shows(const Shown& glyph) const {
    for (int top = 0; top + glyph.height <= height; ++top) {
      for (int left = 0; left + glyph.width <= width; ++left) {
        bool same = true;
        for (int y = 0; same && y < glyph.height; ++y) {
          for (int x = 0; same && x < glyph.width; ++x) {
            same = Ink(left + x, top + y) == glyph.Ink(x, y);
          }
        }
        if (same) return true;
      }
    }
    return false;
  }
  bool operator==(const Shown& other) const {
    return width == other.width && height == other.height && pixels == other.pixels;
  }
};

class Win32ToolTipTest : public ::testing::Test, public win32test::BackendTest {
 protected:
  Win32ToolTipTest() : picture_(200, 32, platform::kWhite) {
    platform::WindowOptions options;
    options.left = 1500;
    options.top = 1500;
    options.width = 200 * platform::kTwipsPerPixel;
    options.height = 32 * platform::kTwipsPerPixel;
    window_ = os().windows.CreateWindow(options);
    window_->SetTopmost(1);
    view_ = window_->CreateSurfaceView(picture_);
    view_->SetBounds(0, 0, 200 * platform::kTwipsPerPixel, 32 * platform::kTwipsPerPixel);
    window_->Show();
  }

  HWND ViewHandle() { return static_cast<platform::win32::Win32SurfaceView&>(*view_).Handle(); }

  // The control the view's tip made, owned by the view's window.
  HWND Tip() {
    struct Search {
      HWND owner;
      HWND found;
    } search{GetAncestor(ViewHandle(), GA_ROOT), nullptr};
    EnumThreadWindows(
        GetCurrentThreadId(),
        [](HWND hwnd, LPARAM data) -> BOOL {
          auto& s = *reinterpret_cast<Search*>(data);
          wchar_t name[64] = {};
          GetClassNameW(hwnd, name, 64);
          if (lstrcmpiW(name, TOOLTIPS_CLASSW) != 0 || GetWindow(hwnd, GW_OWNER) != s.owner)
            return TRUE;
          s.found = hwnd;
          return FALSE;
        },
        reinterpret_cast<LPARAM>(&search));
    return search.found;
  }

  // Sets the tip's text, has the control show it for the pointer resting
  // on the view, and reads what it shows.
  Shown TipShowing(const std::string& text) {
    view_->SetToolTip(text);
    HWND tip = Tip();
    if (!tip) return {};
    RECT place{};
    GetWindowRect(ViewHandle(), &place);
    SetCursorPos((place.left + place.right) / 2, (place.top + place.bottom) / 2);
    PumpFor(50);
    SendMessageW(tip, TTM_POPUP, 0, 0);
    if (!PumpUntil([&] { return IsWindowVisible(tip) != FALSE; })) return {};
    RedrawWindow(tip, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW);
    PumpFor(100);
    Shown shown;
    RECT client{};
    GetClientRect(tip, &client);
    shown.width = client.right;
    shown.height = client.bottom;
    shown.back = static_cast<COLORREF>(SendMessageW(tip, TTM_GETTIPBKCOLOR, 0, 0));
    if (shown.width <= 0 || shown.height <= 0) return shown;
    BITMAPINFO info{};
    info.bmiHeader.biSize = sizeof info.bmiHeader;
    info.bmiHeader.biWidth = shown.width;
    info.bmiHeader.biHeight = -shown.height;
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    void* bits = nullptr;
    HDC screen = GetDC(tip);
    HDC memory = CreateCompatibleDC(screen);
    HBITMAP bitmap = CreateDIBSection(screen, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
    HGDIOBJ old = SelectObject(memory, bitmap);
    BitBlt(memory, 0, 0, shown.width, shown.height, screen, 0, 0, SRCCOPY);
    GdiFlush();
    const auto* start = static_cast<const std::uint32_t*>(bits);
    shown.pixels.assign(start, start + static_cast<std::size_t>(shown.width) * shown.height);
    for (std::uint32_t& pixel : shown.pixels) pixel &= 0xFFFFFF;
    SelectObject(memory, old);
    DeleteObject(bitmap);
    DeleteDC(memory);
    ReleaseDC(tip, screen);
    SendMessageW(tip, TTM_POP, 0, 0);
    PumpFor(50);
    return shown;
  }

  Surface picture_;
  std::unique_ptr<platform::Window> window_;
  std::unique_ptr<platform::SurfaceView> view_;
};

// Shaped, joined, reordered, marked: each where the control's own font
// (Tahoma, or a face Wine lends for it) has no glyph.
const char* const kNames[] = {"مرحبا.txt", "שלום.txt", "क्षत्रिय.txt", "ที่นี่.txt"};

TEST_F(Win32ToolTipTest, TipsOfNamesInOtherScriptsPrintRealGlyphsInAWindowFittedToThem) {
  // The missing-glyph box of the control's font, as it prints.
  const Shown box = TipShowing("\U000F0000").InkBox();
  ASSERT_GT(box.width, 2) << "no tip shown";
  // Latin the control's font has: its measure and ours agree, and so
  // does the padding on either side.
  const Shown latin = TipShowing("Ab.txt");
  ASSERT_GT(latin.width, 0) << "no tip shown";
  EXPECT_FALSE(latin.Shows(box));
  const auto [latinFirst, latinLast] = latin.InkColumns();
  const int padding = latinFirst;
  const int rightPadding = latin.width - 1 - latinLast;
  for (const char* name : kNames) {
    const Shown text = TipShowing(name);
    ASSERT_GT(text.width, 0) << name << ": no tip shown";
    EXPECT_GT(text.InkCount(), 30) << name;
    EXPECT_FALSE(text.Shows(box)) << name << " printed with boxes";
    // The window is as wide as the text printed and the padding: none of
    // it cut off, no room left for the glyphs of another font.
    const auto [first, last] = text.InkColumns();
    EXPECT_NEAR(first, padding, 2) << name;
    EXPECT_NEAR(text.width - 1 - last, rightPadding, 2) << name;
  }
}

TEST_F(Win32ToolTipTest, ALongTextWrapsAtSpacesAsTheControlWraps) {
  const Shown line = TipShowing("שלום abc");
  std::string text;
  for (int i = 0; i < 24; ++i) text += "שלום abcdef ";
  const Shown wrapped = TipShowing(text);
  ASSERT_GT(line.width, 0);
  ASSERT_GT(wrapped.width, 0);
  // No wider than the most the view asks for (600 pixels at 96 DPI).
  EXPECT_LE(wrapped.width, dpi().LogicalToDevice(600) + line.width);
  EXPECT_GE(wrapped.height, 3 * line.height - 10);
  EXPECT_GT(wrapped.InkCount(), 20 * line.InkCount());
}

TEST_F(Win32ToolTipTest, AnEmptyTextShowsNoTip) {
  ASSERT_GT(TipShowing("שלום.txt").width, 0);
  view_->SetToolTip("");
  HWND tip = Tip();
  ASSERT_NE(tip, nullptr);
  SendMessageW(tip, TTM_POPUP, 0, 0);
  PumpFor(200);
  EXPECT_FALSE(IsWindowVisible(tip));
}

}  // namespace
