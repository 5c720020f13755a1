// SPDX-License-Identifier: MIT
// A full-screen window (a game, a video) is kept clear: the top edge calls
// no bar and the message window and tabs step below it while it lasts, a
// bar that is down stays while the pointer is on it, and a still or busy
// hand over it wakes nothing.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>

#include "autohide/running_launcher.h"
#include "message/group_tab.h"

namespace autohide {
namespace {

using testing::RunningLauncher;

// The other program's window: the whole screen, above ours once they step
// below, as the window manager stacks it.
class FullScreenTest : public ::testing::Test {
 protected:
  void GoFullScreen() {
    platform::WindowOptions options;
    options.caption = "game";
    options.width = 1024 * platform::kTwipsPerPixel;
    options.height = 768 * platform::kTwipsPerPixel;
    game = l.os.windows().CreateWindow(options);
    game->Show();
    l.os.screen().SetActiveWindowFullScreen(true);
  }
  // It leaves full-screen (or loses the focus); the window stays.
  void EndFullScreen() { l.os.screen().SetActiveWindowFullScreen(false); }
  fake::FakeWindow& Tab(int i) { return fake::AsFake(l.app.MadeTab(i)->Window()); }
  // Whether upper stands above lower in the stacking order.
  bool Above(const platform::Window& upper, const platform::Window& lower) {
    const auto order = l.os.windows().StackingOrder();
    const auto at = [&](const platform::Window& w) {
      return std::find(order.begin(), order.end(), &fake::AsFake(w)) - order.begin();
    };
    return at(upper) < at(lower);
  }

  RunningLauncher l;
  std::unique_ptr<platform::Window> game;
};

TEST_F(FullScreenTest, TheTopEdgeCallsNoBarAndTheMessageWindowStepsBelowUntilItEnds) {
  l.RaiseBar();
  GoFullScreen();
  EXPECT_TRUE(l.Msg().steppedBelow());
  EXPECT_FALSE(l.Msg().topmost());
  EXPECT_TRUE(Above(*game, l.Msg()));
  for (const platform::Point p :
       {platform::Point{530, 0}, platform::Point{100, 0}, platform::Point{530, 1}}) {
    l.MoveTo(p.x, p.y);
    l.Run(300);
    EXPECT_EQ(l.Bar().Top(), -480) << p.x << "," << p.y;
  }
  // It ends with the hand still on the top edge: the bar comes at once.
  EndFullScreen();
  EXPECT_FALSE(l.Msg().steppedBelow());
  EXPECT_TRUE(l.Msg().topmost());
  EXPECT_TRUE(Above(l.Msg(), *game));
  const std::int64_t ended = l.os.clock().now();
  l.os.clock().AdvanceUntil([&] { return l.Bar().Top() > -480; }, 1000);
  EXPECT_LE(l.os.clock().now() - ended, 20);
}

TEST_F(FullScreenTest, InSelectThreeModeTheTabsStepBelowAndCallNothing) {
  l.app.ToggleSelectThree();
  l.RaiseBar();
  GoFullScreen();
  for (int i = 0; i < message::kTabs; ++i) EXPECT_TRUE(Tab(i).steppedBelow()) << i;
  l.MoveTo(420, 0);  // on group 2's tab
  l.Run(300);
  EXPECT_EQ(l.Bar().Top(), -480);
  EXPECT_EQ(l.app.Bar().CurrentGroup(), 0);
  EndFullScreen();
  for (int i = 0; i < message::kTabs; ++i) EXPECT_FALSE(Tab(i).steppedBelow()) << i;
  l.os.clock().AdvanceUntil([&] { return l.Bar().Top() > -480; }, 1000);
  EXPECT_EQ(l.app.Bar().CurrentGroup(), 1);
}

TEST_F(FullScreenTest, TabsMadeWhileItLastsStandBelowItToo) {
  GoFullScreen();
  l.app.ToggleSelectThree();
  for (int i = 0; i < message::kTabs; ++i) EXPECT_TRUE(Tab(i).steppedBelow()) << i;
}

TEST_F(FullScreenTest, ALoweredBarUnderThePointerIsNotPulledAway) {
  l.MoveTo(300, 10);  // on the lowered bar
  l.Run(500);
  GoFullScreen();
  l.Run(2000);
  EXPECT_EQ(l.Bar().Top(), 0);
  // Off the bar it goes up as ever, and the top edge then calls it no more.
  l.MoveTo(300, 600);
  l.os.clock().AdvanceUntil([&] { return l.Bar().Top() == -480; }, 2000);
  l.MoveTo(530, 0);
  l.Run(500);
  EXPECT_EQ(l.Bar().Top(), -480);
}

TEST_F(FullScreenTest, AHandAtWorkOverItWakesNothing) {
  l.RaiseBar();
  GoFullScreen();
  l.Run(1000);
  const std::int64_t polls = l.Timerstate().tickCount();
  const std::int64_t slides = l.Timermove().tickCount();
  const long reads = l.os.input().cursorReads();
  // Still, then working all over the screen below the top edge.
  l.Run(10000);
  for (int k = 0; k < 300; ++k) {
    l.MoveTo((k * 37) % 1024, 2 + (k * 53) % 760);
    l.Run(10);
  }
  EXPECT_EQ(l.Timerstate().tickCount(), polls);
  EXPECT_EQ(l.Timermove().tickCount(), slides);
  EXPECT_EQ(l.os.input().cursorReads(), reads);
  EXPECT_FALSE(l.os.input().motionEverywhere());
  // Where every change is announced, resting on the top edge looks at
  // nothing and ticks no more.
  l.MoveTo(530, 0);
  l.Run(10);
  const std::int64_t atEdge = l.Timerstate().tickCount();
  l.Run(5000);
  EXPECT_LE(l.Timerstate().tickCount() - atEdge, 1);
  EXPECT_EQ(l.os.screen().fullScreenChecks(), 0);
  EXPECT_EQ(l.Bar().Top(), -480);
}

// Where the platform does not announce a window going full-screen in the
// foreground (or leaving it), the top edge looks again as it is touched.
TEST_F(FullScreenTest, ATouchOfTheTopEdgeLooksAgainWhereChangesComeUnannounced) {
  l.os.screen().announces = false;
  l.RaiseBar();
  l.os.screen().SetActiveWindowFullScreenQuietly(true);
  l.MoveTo(530, 0);
  l.Run(300);
  EXPECT_EQ(l.Bar().Top(), -480);
  EXPECT_TRUE(l.Msg().steppedBelow());
  const int checks = l.os.screen().fullScreenChecks();
  EXPECT_GE(checks, 1);
  // Resting there costs no further looks.
  l.Run(5000);
  EXPECT_EQ(l.os.screen().fullScreenChecks(), checks);
  // It leaves full-screen unannounced: the next touch finds out and lowers.
  l.os.screen().SetActiveWindowFullScreenQuietly(false);
  l.MoveTo(540, 300);
  l.Run(100);
  l.MoveTo(540, 0);
  l.os.clock().AdvanceUntil([&] { return l.Bar().Top() > -480; }, 1000);
  EXPECT_GT(l.Bar().Top(), -480);
  EXPECT_FALSE(l.Msg().steppedBelow());
}

}  // namespace
}  // namespace autohide
