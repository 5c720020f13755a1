// SPDX-License-Identifier: MIT
// The hidden bar listens only where it can be called: its own windows and
// the strips of the top edge that none of them covers. A hand working in
// another program wakes nothing.
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "autohide/poll_sleep.h"
#include "autohide/running_launcher.h"

namespace autohide {
namespace {

using platform::PixelRect;
using testing::RunningLauncher;

// The hand moving about in another program's window, far from the bar.
void WorkElsewhere(RunningLauncher& l, int moves) {
  for (int k = 0; k < moves; ++k) {
    l.MoveTo(200 + k % 300, 300 + k % 200);
    l.Run(10);
  }
}

TEST(Listening, TheHiddenBarListensOnlyToItsOwnWindowsAndTheGapBesideTheMessageWindow) {
  RunningLauncher l;
  l.RaiseBar();
  l.Run(100);
  ASSERT_TRUE(l.app.Autohide().ListensOnlyToItsOwn());
  EXPECT_FALSE(l.os.input().motionEverywhere());
  // The message window covers x 512..734 of the strip; the strip also
  // takes the column just right of it.
  EXPECT_EQ(l.os.input().watchedPlaces(), (std::vector<PixelRect>{{735, 0, 736, 2}}));

  const long reports = l.os.input().motionReports();
  const long reads = l.os.input().cursorReads();
  const std::int64_t ticks = l.Timerstate().tickCount();
  WorkElsewhere(l, 500);
  EXPECT_EQ(l.os.input().motionReports(), reports);
  EXPECT_EQ(l.os.input().cursorReads(), reads);
  EXPECT_EQ(l.Timerstate().tickCount(), ticks);
}

TEST(Listening, EachPlaceOfTheStripBringsTheBarDownAtOnce) {
  for (const int x : {512, 600, 734, 735}) {
    RunningLauncher l;
    l.RaiseBar();
    WorkElsewhere(l, 20);
    l.MoveTo(x, 0);
    const std::int64_t touched = l.os.clock().now();
    l.os.clock().AdvanceUntil([&] { return l.Bar().Top() > -480; }, 1000);
    EXPECT_LE(l.os.clock().now() - touched, 20) << x;
    // Down or on its way: it hears of the pointer anywhere again.
    EXPECT_TRUE(l.os.input().motionEverywhere()) << x;
    EXPECT_TRUE(l.os.input().watchedPlaces().empty()) << x;
  }
}

TEST(Listening, TheLoweredOrSlidingBarHearsOfThePointerAnywhere) {
  RunningLauncher l;
  l.MoveTo(300, 10);  // resting on the lowered bar
  l.Run(1000);
  ASSERT_TRUE(l.app.Autohide().PollAsleep());
  EXPECT_TRUE(l.os.input().motionEverywhere());
  EXPECT_FALSE(l.app.Autohide().ListensOnlyToItsOwn());
  // Leaving it anywhere raises it.
  l.MoveTo(300, 600);
  l.os.clock().AdvanceUntil([&] { return l.Bar().Top() == -480; }, 2000);
  EXPECT_EQ(l.Bar().Top(), -480);
}

TEST(Listening, InSelectThreeModeTheTabsAndTheirGapsAreWhereItListens) {
  RunningLauncher l;
  l.app.ToggleSelectThree();
  l.RaiseBar();
  l.Run(100);
  ASSERT_TRUE(l.app.Autohide().ListensOnlyToItsOwn());
  // Tabs of 100 px from a quarter of the screen on, the current one under
  // the raised bar at the top edge too: each strip takes the column right
  // of its tab, which only the last tab leaves uncovered.
  EXPECT_EQ(l.os.input().watchedPlaces(), (std::vector<PixelRect>{{556, 0, 557, 2}}));
  WorkElsewhere(l, 50);
  l.MoveTo(420, 0);  // the third tab
  const std::int64_t touched = l.os.clock().now();
  l.os.clock().AdvanceUntil([&] { return l.Bar().Top() > -480; }, 1000);
  EXPECT_LE(l.os.clock().now() - touched, 20);
  EXPECT_EQ(l.app.Bar().CurrentGroup(), 1);
}

TEST(Listening, WhereOnlyItsOwnWindowsReportTheHiddenBarStillSleeps) {
  RunningLauncher l;
  l.os.input().SetReportsOnlyCrossings();
  l.RaiseBar();
  l.Run(100);
  ASSERT_TRUE(l.app.Autohide().PollAsleep());
  const std::int64_t ticks = l.Timerstate().tickCount();
  WorkElsewhere(l, 200);
  EXPECT_EQ(l.Timerstate().tickCount(), ticks);

  l.MoveTo(735, 0);  // the gap beside the message window
  l.os.clock().AdvanceUntil([&] { return l.Bar().Top() == 0; }, 1000);
  ASSERT_EQ(l.Bar().Top(), 0);
  // With the bar down nothing reports the pointer leaving it somewhere
  // else, so the poll polls.
  l.MoveTo(300, 10);
  l.Run(100);
  const std::int64_t down = l.Timerstate().tickCount();
  l.Run(100);
  EXPECT_EQ(l.Timerstate().tickCount() - down, 10);
  EXPECT_FALSE(l.app.Autohide().PollAsleep());
}

TEST(Listening, APlatformThatCannotListenAloneHearsEverythingAndStillChecksForWarps) {
  RunningLauncher l;
  l.os.input().SetCanListenToItsOwnAlone(false);
  l.RaiseBar();
  // The strip of a message window dragged away lies on nothing of ours:
  // with no watched place there, only the slow check hears of a warp.
  l.Msg().Move(100 * 15, 300 * 15);
  l.Run(1000);
  ASSERT_TRUE(l.app.Autohide().PollAsleep());
  EXPECT_FALSE(l.app.Autohide().ListensOnlyToItsOwn());
  EXPECT_TRUE(l.os.input().motionEverywhere());
  EXPECT_TRUE(l.os.input().watchedPlaces().empty());
  l.os.input().WarpPointer(150, 0);
  const std::int64_t warped = l.os.clock().now();
  l.os.clock().AdvanceUntil([&] { return l.Bar().Top() > -480; }, 1000);
  EXPECT_GT(l.Bar().Top(), -480);
  EXPECT_LE(l.os.clock().now() - warped, PollSleep::kWarpCheckMs + 20);
}

}  // namespace
}  // namespace autohide
