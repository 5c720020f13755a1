// SPDX-License-Identifier: MIT
// The poll on a running launcher: the bar goes and comes with the pointer,
// the menu opens on the logo under the bar and closes when the pointer
// leaves bar and menu.

#include <gtest/gtest.h>

#include "autohide/poll.h"
#include "autohide/running_launcher.h"
#include "bar/slot_table.h"
#include "menu/menu_window.h"
#include "platform/surface.h"

namespace autohide {
namespace {

using testing::RunningLauncher;

// The poll reads the windows and makes none: the menu is made when it
// first opens, and a menu not made reads as a hidden one of its size.
TEST(Poll, TicksMakeNoWindowTheMenuIsMadeWhenItFirstOpens) {
  RunningLauncher l;
  EXPECT_EQ(l.app.MadeMenuWindow(), nullptr);
  l.Run(10);
  EXPECT_EQ(l.app.MadeMenuWindow(), nullptr);
  for (int i = 0; i < 3; ++i) EXPECT_EQ(l.app.MadeTab(i), nullptr) << i;

  const autohide::PollInputs in = l.app.Autohide().ReadPollInputs({500, 10});
  EXPECT_EQ(l.app.MadeMenuWindow(), nullptr);
  EXPECT_FALSE(in.menuVisible);
  EXPECT_EQ(in.menuWidth, menu::kMenuWidth);
  EXPECT_EQ(in.menuHeight, menu::kMenuHeight);
  for (const auto& left : in.tabLeft) EXPECT_FALSE(left.has_value());

  l.MoveTo(10, 10);
  l.Run(10);
  ASSERT_NE(l.app.MadeMenuWindow(), nullptr);
  EXPECT_TRUE(l.Menu().Visible());
  EXPECT_EQ(l.Menu().Top(), 480);
}

TEST(Poll, BarGoesUpWhenThePointerLeavesAndComesBackAtTheTopEdgeAboveTheMessageWindow) {
  RunningLauncher l;
  l.Run(100);
  EXPECT_EQ(l.Bar().Top(), -480);
  EXPECT_EQ(l.Msg().Top(), 0);

  // The top edge beside the message window does nothing.
  for (int x : {0, 100, 511, 736, 1000}) {
    l.MoveTo(x, 0);
    l.Run(50);
    EXPECT_EQ(l.Bar().Top(), -480) << x;
  }
  // Row 2 above it does nothing either.
  l.MoveTo(600, 2);
  l.Run(50);
  EXPECT_EQ(l.Bar().Top(), -480);

  // The next tick starts the slide, whose timer was stopped: its first
  // step comes one period later.
  l.MoveTo(600, 1);
  l.Run(10);
  EXPECT_EQ(l.Bar().Top(), -480);
  l.Run(10);
  EXPECT_EQ(l.Bar().Top(), -360);
  l.Run(30);
  EXPECT_EQ(l.Bar().Top(), 0);
  EXPECT_EQ(l.Msg().Top(), 480);
  // Down on the bar: it stays.
  l.MoveTo(600, 31);
  l.Run(500);
  EXPECT_EQ(l.Bar().Top(), 0);
  // Row 32 is below it: up it goes, carrying the message window.
  l.MoveTo(300, 32);
  l.Run(50);
  EXPECT_EQ(l.Bar().Top(), -480);
  EXPECT_EQ(l.Msg().Top(), 0);
}

TEST(Poll, MenuOpensOnTheLogoUnderTheBarOnTopAndClosesWhenThePointerLeaves) {
  RunningLauncher l;
  l.MoveTo(30, 10);
  l.Run(10);
  fake::FakeWindow& menu = l.Menu();
  ASSERT_TRUE(menu.Visible());
  EXPECT_EQ(menu.Left(), 0);
  EXPECT_EQ(menu.Top(), 480);
  EXPECT_EQ(menu.Width(), 3135);
  EXPECT_EQ(menu.Height(), 3840);
  EXPECT_TRUE(menu.topmost());
  EXPECT_EQ(l.os.windows().StackingOrder().front(), &menu);
  EXPECT_FALSE(menu.options().taskbarEntry);
  EXPECT_FALSE(menu.focused());
  EXPECT_EQ(l.app.Bar().HighlightSlot(), bar::kNoHighlight);

  // Anywhere in the menu region it stays, and so does the bar. (On the bar
  // itself, over slot 1 and on, the bar's own pointer handling hides it.)
  for (auto [x, y] : {std::pair{209, 288}, {100, 200}, {0, 287}, {80, 20}}) {
    l.MoveTo(x, y);
    l.Run(30);
    EXPECT_TRUE(menu.Visible()) << x << "," << y;
    EXPECT_EQ(l.Bar().Top(), 0);
  }
  // On the bar right of the region: the menu goes, the bar stays.
  l.MoveTo(210, 10);
  l.Run(10);
  EXPECT_FALSE(menu.Visible());
  EXPECT_EQ(l.Bar().Top(), 0);

  // Opened again, then left for the desktop: both go.
  l.MoveTo(64, 31);
  l.Run(10);
  EXPECT_TRUE(menu.Visible());
  l.MoveTo(100, 289);
  l.Run(10);
  EXPECT_FALSE(menu.Visible());
  l.Run(40);
  EXPECT_EQ(l.Bar().Top(), -480);
}

TEST(Poll, X64OpensTheMenuAndX65DoesNot) {
  RunningLauncher l;
  l.MoveTo(65, 5);
  l.Run(50);
  EXPECT_FALSE(l.Menu().Visible());
  l.MoveTo(64, 5);
  l.Run(10);
  EXPECT_TRUE(l.Menu().Visible());
}

TEST(Poll, OpeningTheMenuRestoresTheHighlightedSlot) {
  RunningLauncher l;
  bar::Bar& f = l.app.Bar();
  // Slot 3 shows some look on the bar that its group image does not have.
  for (int k = 0; k < 3; ++k) f.KeyDown(platform::kKeyRight);  // the selection on slot 3
  ASSERT_EQ(f.HighlightSlot(), 3);
  f.DrawDragTargetLook(3);
  l.MoveTo(10, 10);
  l.Run(10);
  EXPECT_EQ(l.app.Bar().HighlightSlot(), bar::kNoHighlight);
  const platform::Surface& image = f.Picbarss(0);
  for (int y = 0; y < 32; ++y) {
    for (int x = bar::slotX(3); x < bar::slotX(4); ++x) {
      ASSERT_EQ(f.Picbar().Pixel(x, y), image.Pixel(x, y)) << x << "," << y;
    }
  }
}

TEST(Poll, AnOpenMenuIsNotOpenedAgain) {
  RunningLauncher l;
  l.MoveTo(10, 10);
  l.Run(10);
  const auto calls = l.os.windows().topmostLog().size();
  const int refreshes = l.MenuView().refreshCount();
  l.MoveTo(12, 11);
  l.Run(100);
  EXPECT_EQ(l.os.windows().topmostLog().size(), calls);
  EXPECT_EQ(l.MenuView().refreshCount(), refreshes);
}

TEST(Poll, MenuOpensUnderTheFullBarHeightWhileTheBarRises) {
  RunningLauncher l;
  l.Run(20);  // the bar at -240, its bottom edge at 16 px
  l.MoveTo(20, 5);
  l.Run(10);
  EXPECT_TRUE(l.Menu().Visible());
  EXPECT_EQ(l.Menu().Top(), 480);
  // And it brought the bar back down.
  EXPECT_EQ(l.Bar().Top(), -120);
}

TEST(Poll, TopEdgeAboveTheMessageWindowAtTheScreenLeftAlsoOpensTheMenu) {
  RunningLauncher l;
  l.RaiseBar();
  l.Msg().Move(0, l.Msg().Top());
  l.MoveTo(40, 0);
  l.Run(10);
  EXPECT_TRUE(l.Menu().Visible());
  l.Run(10);
  EXPECT_EQ(l.Bar().Top(), -360);
}

TEST(Poll, HideMenusOnAHiddenMenuDoesNothing) {
  RunningLauncher l;
  l.app.HideMenus();  // no menu yet
  l.Run(10);
  const int refreshes = l.MenuView().refreshCount();
  l.app.HideMenus();
  EXPECT_FALSE(l.Menu().Visible());
  EXPECT_EQ(l.MenuView().refreshCount(), refreshes);
}

TEST(Poll, SelectThreeModeLeavesTheBarAloneOverItAndRaisesItElsewhere) {
  RunningLauncher l;
  l.app.SetSelectThreeMode(true);
  // On the bar: no slide starts; the start-up slide stops.
  l.MoveTo(300, 10);
  l.Run(100);
  EXPECT_EQ(l.Bar().Top(), 0);
  EXPECT_FALSE(l.Timermove().Enabled());
  // Over the logo the menu opens, no slide.
  l.MoveTo(10, 10);
  l.Run(10);
  EXPECT_TRUE(l.Menu().Visible());
  EXPECT_FALSE(l.Timermove().Enabled());
  // The top edge above the (hidden) message window does nothing once up.
  l.RaiseBar();
  l.MoveTo(600, 0);
  l.Run(100);
  EXPECT_EQ(l.Bar().Top(), -480);
}

}  // namespace
}  // namespace autohide
