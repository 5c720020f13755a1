// SPDX-License-Identifier: MIT
// Select-three mode on a running launcher: touching a tab at the top edge
// switches the group and brings the bar down, and the slide carries the
// current group's tab.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "autohide/running_launcher.h"
#include "menu/menu_command.h"
#include "message/group_tab.h"
#include "message/message_ops.h"
#include "message/message_window.h"

namespace {

using autohide::testing::RunningLauncher;

// Tabs on the 1024-pixel test screen: from 256 px on, 100 px each; tab i
// covers x 256 + 100 i .. 356 + 100 i, both ends included.
constexpr int kTabX[] = {300, 400, 500};

struct TabWorld : RunningLauncher {
  fake::FakeWindow& Tab(int i) { return fake::AsFake(app.Tab(i).Window()); }
  void Choose(int item) { menu::MenuCommand(app, static_cast<std::int16_t>(item)); }
  std::vector<std::string> Labels() {
    return {app.MenuState().menuLabels[0], app.MenuState().menuLabels[1],
            app.MenuState().menuLabels[2]};
  }
  // Select-three on from the menu, then up with the pointer parked: the
  // tabs wait at the top edge and a touch can bring the bar down.
  void ModeOnBarUp() {
    Run(10);
    Choose(3);
    RaiseBar();
  }
  void LowerFully() {
    os.clock().AdvanceUntil([this] { return Bar().Top() == 0 && !Timermove().Enabled(); }, 2000);
  }
};

// The poll makes no tab; the mode's command makes all three, and a tab
// not made is never touched.
TEST(TabTouch, TicksMakeNoTabTheModesCommandMakesThem) {
  TabWorld w;
  w.MoveTo(kTabX[1], 0);
  w.Run(100);
  for (int i = 0; i < 3; ++i) EXPECT_EQ(w.app.MadeTab(i), nullptr) << i;
  EXPECT_EQ(w.app.Bar().CurrentGroup(), 0);
  w.Choose(3);
  for (int i = 0; i < 3; ++i) EXPECT_NE(w.app.MadeTab(i), nullptr) << i;
}

TEST(TabTouch, AnotherGroupsTabSwitchesFromTheTabAndLowersTheBar) {
  TabWorld w;
  w.ModeOnBarUp();
  ASSERT_FALSE(w.app.Autohide().Slide().barLowered);
  for (int i = 0; i < 3; ++i) ASSERT_EQ(w.Tab(i).Top(), 0) << i;
  const auto plays = w.os.sound().plays().size();
  const int frame = w.app.Bar().LogoFrame();

  w.MoveTo(kTabX[2], 0);
  w.Run(10);
  EXPECT_EQ(w.app.Bar().CurrentGroup(), 2);
  EXPECT_EQ(w.Labels(), (std::vector<std::string>{"グループ１", "グループ2", "グループ3表示中"}));
  // The logo steps once at once; no sound for a switch from a tab.
  EXPECT_EQ(w.app.Bar().LogoFrame(), (frame + 1) % 4);
  EXPECT_EQ(w.os.sound().plays().size(), plays);
  EXPECT_TRUE(w.Timermove().Enabled());
  EXPECT_EQ(w.Tab(2).Top(), 480);

  w.LowerFully();
  EXPECT_EQ(w.Tab(2).Top(), 480);
  EXPECT_EQ(w.Tab(0).Top(), 0);
  EXPECT_TRUE(w.app.Autohide().Slide().barLowered);
  // The pointer stays on the bar: the bar stays down.
  w.Run(300);
  EXPECT_EQ(w.Bar().Top(), 0);
}

TEST(TabTouch, TheCurrentGroupsTabLowersWithoutASwitch) {
  TabWorld w;
  w.ModeOnBarUp();
  const std::vector<std::string> labels = w.Labels();
  w.MoveTo(kTabX[0], 1);
  w.Run(10);
  EXPECT_EQ(w.app.Bar().CurrentGroup(), 0);
  EXPECT_EQ(w.Labels(), labels);
  w.LowerFully();
  EXPECT_EQ(w.Tab(0).Top(), 480);
}

TEST(TabTouch, OnlyTheTopTwoRowsOverATabTouchIt) {
  TabWorld w;
  w.ModeOnBarUp();
  // Row 2, beside the tabs, and over the hidden message window: nothing.
  for (auto [x, y] : {std::pair{kTabX[1], 2}, {255, 0}, {557, 0}, {600, 0}, {700, 1}}) {
    w.MoveTo(x, y);
    w.Run(50);
    EXPECT_EQ(w.Bar().Top(), -480) << x << "," << y;
    EXPECT_EQ(w.app.Bar().CurrentGroup(), 0) << x << "," << y;
  }
}

TEST(TabTouch, NeighbouringTabsShareAColumnAndTheLowerNumberedTakesIt) {
  struct Case {
    int x;
    int group;
  } cases[] = {{256, 0}, {356, 0}, {357, 1}, {456, 1}, {457, 2}, {556, 2}};
  for (const Case& c : cases) {
    TabWorld w;
    // Start from group 2 (or 1) so that every touch is a switch or not.
    w.Run(10);
    w.Choose(c.group == 2 ? 1 : 2);
    w.Choose(3);
    w.RaiseBar();
    w.MoveTo(c.x, 0);
    w.Run(10);
    EXPECT_EQ(w.app.Bar().CurrentGroup(), c.group) << "x " << c.x;
  }
}

TEST(TabTouch, ARisingBarGoesFullyUpBeforeATabCanBringItDown) {
  TabWorld w;
  w.ModeOnBarUp();
  w.MoveTo(kTabX[1], 0);
  w.LowerFully();
  ASSERT_EQ(w.app.Bar().CurrentGroup(), 1);
  ASSERT_TRUE(w.app.Autohide().Slide().barLowered);

  // Away, then back onto a tab while the bar is on its way up.
  w.MoveTo(RunningLauncher::kParkX, RunningLauncher::kParkY);
  w.os.clock().AdvanceUntil([&] { return w.Bar().Top() <= -240; }, 1000);
  ASSERT_GT(w.Bar().Top(), -480);
  w.MoveTo(kTabX[2], 0);
  w.Run(10);
  EXPECT_EQ(w.app.Bar().CurrentGroup(), 1);
  w.os.clock().AdvanceUntil([&] { return w.app.Bar().CurrentGroup() == 2; }, 1000);
  // The switch came only after the raise had finished.
  EXPECT_EQ(w.app.Bar().CurrentGroup(), 2);
  EXPECT_FALSE(w.Timermove().Enabled() && w.app.Autohide().Slide().slideDirection == 1);
  w.LowerFully();
  EXPECT_EQ(w.Tab(2).Top(), 480);
  EXPECT_EQ(w.Tab(1).Top(), 0);
}

TEST(TabTouch, RightAfterTheFirstToggleATouchSwitchesAtOnceWithoutASlide) {
  TabWorld w;
  // The user opens the menu on the logo and chooses the mode there, which
  // keeps the bar down.
  w.MoveTo(30, 10);
  w.Run(10);
  w.MoveTo(100, 150);
  w.Run(10);
  w.Choose(3);
  w.Run(50);
  ASSERT_FALSE(w.app.Autohide().Slide().barLowered);
  ASSERT_EQ(w.Bar().Top(), 0);
  // The top rows over tab 2 lie on the bar itself.
  w.MoveTo(kTabX[1], 1);
  w.Run(10);
  EXPECT_EQ(w.app.Bar().CurrentGroup(), 1);
  EXPECT_EQ(w.Tab(1).Top(), 480);
  EXPECT_EQ(w.Tab(0).Top(), 0);
  w.Run(100);
  EXPECT_EQ(w.Bar().Top(), 0);
  // No lowering step moved the bar, so touches keep counting.
  EXPECT_FALSE(w.app.Autohide().Slide().barLowered);
  w.MoveTo(kTabX[2], 0);
  w.Run(10);
  EXPECT_EQ(w.app.Bar().CurrentGroup(), 2);
}

TEST(TabTouch, TheSlideCarriesTheCurrentTab) {
  TabWorld w;
  w.ModeOnBarUp();
  w.MoveTo(kTabX[0], 0);
  // Lowering at 8 px: on the first step the tab goes straight under the
  // fully lowered bar while the bar's bottom edge is still at 8 px.
  w.os.clock().AdvanceUntil([&] { return w.Bar().Top() > -480; }, 100);
  EXPECT_EQ(w.Bar().Top(), -360);
  EXPECT_EQ(w.Tab(0).Top(), 480);
  w.LowerFully();

  // Raising: the tab follows the bar's bottom edge and ends at the top.
  w.MoveTo(RunningLauncher::kParkX, RunningLauncher::kParkY);
  std::vector<int> tops;
  std::vector<int> barTops;
  for (int tick = 0; tick < 40 && (tops.empty() || w.Timermove().Enabled()); ++tick) {
    w.Run(10);
    barTops.push_back(w.Bar().Top());
    tops.push_back(w.Tab(0).Top());
  }
  for (std::size_t i = 0; i < tops.size(); ++i)
    EXPECT_EQ(tops[i], barTops[i] + 480) << "tick " << i;
  ASSERT_FALSE(tops.empty());
  EXPECT_EQ(tops.back(), 0);
  EXPECT_FALSE(w.app.Autohide().Slide().barLowered);
  // The other tabs stayed where they were.
  EXPECT_EQ(w.Tab(1).Top(), 0);
  EXPECT_EQ(w.Tab(2).Top(), 0);
}

TEST(TabTouch, TheHiddenMessageWindowCollapsesToTheNumberPictureAndShowsItAfterwards) {
  TabWorld w;
  // The pointer passes over the message window, which starts its collapse
  // poll; the mode goes on while it runs.
  w.MoveTo(600, 50);
  w.Run(10);
  ASSERT_TRUE(w.Timer1().Enabled());
  w.Choose(3);
  ASSERT_FALSE(w.Msg().Visible());
  // Off the bar's and the menu's columns it collapses three heights wide.
  w.MoveTo(RunningLauncher::kParkX, RunningLauncher::kParkY);
  w.Run(5);
  EXPECT_EQ(w.Msg().Width(), 2025);
  EXPECT_FALSE(w.Timer1().Enabled());
  const platform::Surface& number = w.app.MessageWindow().number();
  for (auto [x, y] : {std::pair{number.Width() / 2, number.Height() / 2}, {10, 10}, {120, 30}})
    EXPECT_EQ(w.app.MessageWindow().Picture1().Pixel(x, y), number.Pixel(x, y)) << x << "," << y;

  w.Choose(3);
  EXPECT_TRUE(w.Msg().Visible());
  EXPECT_EQ(w.Msg().Width(), 2025);
}

}  // namespace
