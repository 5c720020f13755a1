// SPDX-License-Identifier: MIT
// The drop-down menu window: its first showing, the row under the pointer,
// presses and releases on rows, rows beyond the surface and the table, and
// a highlight that survives hiding.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "autohide/poll.h"
#include "autohide/running_launcher.h"
#include "menu/menu_state.h"
#include "menu/menu_window.h"
#include "pictures/builtin_pictures.h"

namespace menu {
namespace {

using autohide::testing::RunningLauncher;
using platform::Color;

constexpr Color kSelected = platform::Rgb(0, 0, 192);
constexpr int kMenuTopPx = 32;  // the menu opens under the bar

// A launcher with its menu open and the pointer on the logo; time stands
// still from here on, so the poll never interferes.
class MenuTest : public ::testing::Test {
 protected:
  MenuTest() {
    l.MoveTo(10, 10);
    l.Run(10);
  }

  const MenuWindow& menu() { return *l.app.MadeMenuWindow(); }
  // The pointer over row r of the menu, at column x of picmenu.
  void MoveToRow(int r, int x = 100) { l.MoveTo(x, kMenuTopPx + 32 * r + 16); }

  // The labels printed on picmenu since the mark, with their colours.
  struct Printed {
    std::string text;
    int x, y;
    Color color;
    bool operator==(const Printed&) const = default;
  };
  std::vector<Printed> PrintsSince(std::size_t mark) {
    std::vector<Printed> found;
    for (const auto& call : l.os.text().PrintsOn(menu().picmenu(), mark)) {
      found.push_back({call.text, static_cast<int>(call.x), static_cast<int>(call.y), call.color});
    }
    return found;
  }
  const std::string& Label(int r) {
    return l.app.MenuState().menuLabels[static_cast<std::size_t>(r)];
  }

  // Whether row r shows the highlighted background, at a column where no
  // label is printed.
  bool Highlighted(int r) { return menu().picmenu().Pixel(20, 32 * r + 2) == kSelected; }
  bool AnyRowHighlighted() {
    for (int r = 0; r < 8; ++r)
      if (Highlighted(r)) return true;
    return false;
  }

  RunningLauncher l;
};

TEST_F(MenuTest, FirstShowingHasEightBlackLabelsNoHighlightTheBorderAndTheSideStrip) {
  RunningLauncher fresh;
  const std::size_t mark = fresh.os.text().mark();
  fresh.MoveTo(10, 10);
  fresh.Run(10);
  const MenuWindow& m = *fresh.app.MadeMenuWindow();
  std::vector<Printed> expected;
  const std::vector<std::string> labels = {
      "グループ1表示中",      "グループ2",  "グループ3", "セレクトThreeOFF・・・", "スキンチェンジ",
      "バージョン情報＆設定", "本日の運勢", "終了"};
  for (int r = 0; r < 8; ++r) expected.push_back({labels[r], 36, 32 * r + 10, platform::kBlack});
  std::vector<Printed> printed;
  for (const auto& call : fresh.os.text().PrintsOn(m.picmenu(), mark)) {
    printed.push_back({call.text, static_cast<int>(call.x), static_cast<int>(call.y), call.color});
    EXPECT_EQ(call.font.face, "ＭＳ Ｐゴシック");
    EXPECT_DOUBLE_EQ(call.font.points, 11.25);
  }
  EXPECT_EQ(printed, expected);

  const Color face = fake::FakeWindowSystem::kButtonFaceColor;
  const Color grey = platform::Rgb(150, 150, 150);
  const platform::Surface& shown = fake::AsFake(m.picmenuView()).shown();
  ASSERT_EQ(shown.Width(), 209);
  ASSERT_EQ(shown.Height(), 256);
  EXPECT_EQ(shown.Pixel(20, 2), face);  // no row background yet
  EXPECT_EQ(shown.Pixel(200, 100), face);
  EXPECT_EQ(shown.Pixel(208, 0), platform::kBlack);
  EXPECT_EQ(shown.Pixel(208, 254), platform::kBlack);
  EXPECT_EQ(shown.Pixel(0, 255), platform::kBlack);
  EXPECT_EQ(shown.Pixel(207, 255), platform::kBlack);
  EXPECT_EQ(shown.Pixel(208, 255), face);  // no line ends there
  EXPECT_EQ(shown.Pixel(207, 0), grey);
  EXPECT_EQ(shown.Pixel(207, 253), grey);
  EXPECT_EQ(shown.Pixel(0, 254), grey);
  EXPECT_EQ(shown.Pixel(206, 254), grey);
  EXPECT_EQ(shown.Pixel(207, 254), face);

  fake::FakeSurfaceView& strip = fake::AsFake(m.pictateView());
  EXPECT_EQ(strip.shown(), assets::BuiltinMenuStrip());
  EXPECT_EQ(strip.bounds().left, 0);
  EXPECT_EQ(strip.bounds().top, 0);
  EXPECT_EQ(strip.bounds().width, 24 * 15);
  EXPECT_EQ(strip.bounds().height, 256 * 15);

  const fake::FakeWindow& w = fake::AsFake(m.Window());
  EXPECT_EQ(w.options().frame, platform::WindowFrame::None);
  EXPECT_FALSE(w.options().taskbarEntry);
  EXPECT_FALSE(w.options().takesFocusOnShow);
  EXPECT_EQ(w.focusRequests(), 0);
  EXPECT_EQ(fresh.app.MenuState().menuHotRow, kNoHotRow);
}

TEST_F(MenuTest, TheRowUnderThePointerIsDarkBlueWithAWhiteLabel) {
  MoveToRow(3);
  EXPECT_TRUE(Highlighted(3));
  EXPECT_EQ(l.app.MenuState().menuHotRow, 3);
  std::size_t mark = l.os.text().mark();
  MoveToRow(5);
  // The old row gets the menu colour and its label in black; the new one
  // the dark blue and its label in white.
  EXPECT_EQ(menu().picmenu().Pixel(20, 32 * 3 + 2), fake::FakeWindowSystem::kMenuColor);
  EXPECT_TRUE(Highlighted(5));
  EXPECT_EQ(PrintsSince(mark), (std::vector<Printed>{{Label(3), 36, 106, platform::kBlack},
                                                     {Label(5), 36, 170, platform::kWhite}}));
  // The same row again draws it all again.
  mark = l.os.text().mark();
  const int refreshes = l.MenuView().refreshCount();
  MoveToRow(5, 150);
  EXPECT_EQ(PrintsSince(mark), (std::vector<Printed>{{Label(5), 36, 170, platform::kBlack},
                                                     {Label(5), 36, 170, platform::kWhite}}));
  EXPECT_EQ(l.MenuView().refreshCount(), refreshes + 1);
  EXPECT_EQ(l.MenuView().shown(), menu().picmenu());
}

TEST_F(MenuTest, PressOnOneRowAndReleaseOnAnotherLeavesTheOtherHighlighted) {
  MoveToRow(2);
  l.os.mouse().Press();
  EXPECT_EQ(l.app.MenuState().menuPressedRow, 2);
  MoveToRow(5);
  l.os.mouse().Release();
  EXPECT_EQ(l.app.MenuState().menuPressedRow, 2);
  EXPECT_EQ(l.app.MenuState().menuHotRow, 5);
  EXPECT_TRUE(Highlighted(5));
  EXPECT_FALSE(Highlighted(2));
}

TEST_F(MenuTest, ReleaseOnThePressedRowRedrawsIt) {
  for (int button : {platform::kButtonLeft, platform::kButtonRight, platform::kButtonMiddle}) {
    MoveToRow(6);
    l.os.mouse().Press(button);
    EXPECT_EQ(l.app.MenuState().menuPressedRow, 6);
    const std::size_t mark = l.os.text().mark();
    l.os.mouse().Release(button);
    const std::vector<Printed> prints = PrintsSince(mark);
    ASSERT_FALSE(prints.empty());
    EXPECT_EQ(prints.back(), (Printed{Label(6), 36, 202, platform::kWhite}));
    EXPECT_TRUE(Highlighted(6));
  }
}

TEST_F(MenuTest, AHeldButtonUpToThirtyOnePixelsAboveCountsAsRowZero) {
  MoveToRow(1);
  l.os.mouse().Press();
  l.MoveTo(100, kMenuTopPx - 31);
  EXPECT_EQ(l.app.MenuState().menuHotRow, 0);
  EXPECT_TRUE(Highlighted(0));
  l.MoveTo(100, kMenuTopPx - 1);
  EXPECT_EQ(l.app.MenuState().menuHotRow, 0);
  // 32 px above is outside the label table: the highlight goes, nothing
  // reads past the table.
  l.MoveTo(100, kMenuTopPx - 32);
  EXPECT_EQ(l.app.MenuState().menuHotRow, kNoHotRow);
  EXPECT_FALSE(AnyRowHighlighted());
  l.os.mouse().Release();
  EXPECT_FALSE(AnyRowHighlighted());
}

TEST_F(MenuTest, AHeldButtonBelowTheSurfaceRemovesTheHighlight) {
  MoveToRow(7);
  l.os.mouse().Press();
  l.MoveTo(100, kMenuTopPx + 256);  // row 8, just below
  EXPECT_EQ(l.app.MenuState().menuHotRow, 8);
  EXPECT_FALSE(AnyRowHighlighted());
  l.MoveTo(100, kMenuTopPx + 511);  // row 15, the table's last
  EXPECT_EQ(l.app.MenuState().menuHotRow, 15);
  l.MoveTo(100, kMenuTopPx + 512);  // past the table
  EXPECT_EQ(l.app.MenuState().menuHotRow, kNoHotRow);
  const std::size_t mark = l.os.text().mark();
  l.os.mouse().Release();  // no command: the press was on row 7
  EXPECT_EQ(l.app.MenuState().menuHotRow, kNoHotRow);
  EXPECT_FALSE(AnyRowHighlighted());
  for (const Printed& p : PrintsSince(mark)) EXPECT_TRUE(p.text.empty()) << p.text;
}

TEST_F(MenuTest, TheSideStripTakesNoPointerEvents) {
  MoveToRow(2);
  l.os.mouse().Press();
  l.os.mouse().Release();
  l.MoveTo(10, kMenuTopPx + 32 * 6 + 5);
  EXPECT_EQ(l.app.MenuState().menuHotRow, 2);
  l.os.mouse().Press();
  EXPECT_EQ(l.app.MenuState().menuPressedRow, 2);
  l.os.mouse().Release();
  EXPECT_EQ(l.app.MenuState().menuHotRow, 2);
  EXPECT_TRUE(Highlighted(2));
}

TEST_F(MenuTest, HidingAndShowingAgainKeepsTheHighlight) {
  MoveToRow(4);
  l.app.HideMenus();
  EXPECT_FALSE(l.Menu().Visible());
  const std::size_t mark = l.os.text().mark();
  l.app.ShowMainMenu();
  EXPECT_TRUE(l.Menu().Visible());
  std::vector<Printed> expected;
  for (int r = 0; r < 8; ++r) {
    expected.push_back({Label(r), 36, 32 * r + 10, r == 4 ? platform::kWhite : platform::kBlack});
  }
  EXPECT_EQ(PrintsSince(mark), expected);
  EXPECT_TRUE(Highlighted(4));
  EXPECT_EQ(l.app.MenuState().menuHotRow, 4);
}

// The labels are smoothed text, blended into what lies under them: each
// showing prints them on a clean row, never over their last print.
TEST_F(MenuTest, EachShowingPrintsTheLabelsOnCleanRows) {
  MoveToRow(4);
  l.app.HideMenus();
  const Color background = menu().picmenu().Pixel(150, 32 * 2 + 16);
  // What a blended print leaves beside a label's strokes.
  for (int r : {2, 4}) l.MenuView().surface().SetPixel(150, 32 * r + 16, platform::Rgb(90, 90, 90));
  l.app.ShowMainMenu();
  EXPECT_EQ(menu().picmenu().Pixel(150, 32 * 2 + 16), background);
  EXPECT_EQ(menu().picmenu().Pixel(150, 32 * 4 + 16), kSelected);
  EXPECT_TRUE(Highlighted(4));
  EXPECT_FALSE(Highlighted(2));
}

TEST_F(MenuTest, EachShowingMakesTheMenuTopmostAgain) {
  const int id = l.Menu().id();
  auto calls = [&] {
    int count = 0;
    for (const auto& call : l.os.windows().topmostLog()) count += call.windowId == id;
    return count;
  };
  EXPECT_EQ(calls(), 1);
  l.app.HideMenus();
  l.app.ShowMainMenu();
  EXPECT_EQ(calls(), 2);
}

}  // namespace
}  // namespace menu
