// SPDX-License-Identifier: MIT
// The slide: the bar's Top step by step at every speed, the message window
// carried along or left behind, the stacking, and slides that reverse or
// change speed between the ends.

#include <gtest/gtest.h>

#include <vector>

#include "autohide/auto_hide.h"
#include "autohide/running_launcher.h"
#include "autohide/slide_state.h"

namespace autohide {
namespace {

using testing::RunningLauncher;

struct Track {
  std::vector<int> barTops;  // twips, after each 10-ms period
  std::vector<int> msgTops;
};

// Steps 10 ms at a time until Timermove stops, recording the places after
// each step in which the bar moved.
Track RunSlide(RunningLauncher& l, int limitMs = 2000) {
  Track t;
  int lastTop = l.Bar().Top();
  for (int ms = 0; ms < limitMs && (l.Timermove().Enabled() || ms == 0); ms += 10) {
    l.Run(10);
    if (l.Bar().Top() != lastTop) {
      lastTop = l.Bar().Top();
      t.barTops.push_back(lastTop);
      t.msgTops.push_back(l.Msg().Top());
    }
  }
  return t;
}

std::vector<int> Steps(int from, int to, int step) {
  std::vector<int> tops;
  for (int top = from; from > to ? top >= to : top <= to; top += from > to ? -step : step) {
    if (top != from) tops.push_back(top);
  }
  return tops;
}

class SlideAtSpeed : public ::testing::TestWithParam<int> {};

TEST_P(SlideAtSpeed, RaisesAndLowersInEqualStepsCarryingTheMessageWindow) {
  const int speed = GetParam();
  const int step = speed * 15;
  RunningLauncher l;
  l.app.CurrentSettings().appearSpeed = static_cast<std::int16_t>(speed);

  // The first poll tick finds the pointer away and raises.
  const Track up = RunSlide(l);
  EXPECT_EQ(up.barTops, Steps(0, -480, step));
  EXPECT_EQ(up.msgTops, Steps(480, 0, step));
  EXPECT_EQ(static_cast<int>(up.barTops.size()), 32 / speed);
  EXPECT_FALSE(l.Timermove().Enabled());
  EXPECT_EQ(l.app.Autohide().Slide().slideDirection, kRaise);

  // The top edge above the message window brings it down again.
  l.MoveTo(600, 0);
  const Track down = RunSlide(l);
  EXPECT_EQ(down.barTops, Steps(-480, 0, step));
  EXPECT_EQ(down.msgTops, Steps(0, 480, step));
  EXPECT_FALSE(l.Timermove().Enabled() && l.Bar().Top() != 0);
}

INSTANTIATE_TEST_SUITE_P(EverySpeed, SlideAtSpeed, ::testing::Values(1, 4, 8, 16, 32));

TEST(Slide, FullSlideIsItsMovingTicksAndOneThatStops) {
  RunningLauncher l;
  // At 8 px: moves at 10, 20, 30, 40 ms, the tick at 50 ms stops the timer.
  l.Run(40);
  EXPECT_EQ(l.Bar().Top(), -480);
  EXPECT_TRUE(l.Timermove().Enabled());
  l.Run(10);
  EXPECT_FALSE(l.Timermove().Enabled());
  EXPECT_EQ(l.Bar().geometryLog().size(), 2u + 4u);  // the start-up place and size, four moves
}

TEST(Slide, StartsDownWithTheTimerRunningAndItsFirstTickStopsIt) {
  RunningLauncher l;
  l.MoveTo(300, 10);  // on the bar: the poll keeps it down
  EXPECT_TRUE(l.Timermove().Enabled());
  const auto moves = l.Bar().geometryLog().size();
  l.Run(10);
  EXPECT_EQ(l.Bar().Top(), 0);
  EXPECT_EQ(l.Bar().geometryLog().size(), moves);
}

TEST(Slide, OnlyLoweringTicksMakeTheBarTopmost) {
  RunningLauncher l;
  const int bar = l.Bar().id();
  auto barCalls = [&] {
    int count = 0;
    for (const auto& call : l.os.windows().topmostLog()) count += call.windowId == bar;
    return count;
  };
  const int atStart = barCalls();
  EXPECT_EQ(atStart, 1);  // the load step
  l.RaiseBar();
  EXPECT_EQ(barCalls(), atStart);
  l.MoveTo(600, 0);
  RunSlide(l);
  EXPECT_EQ(barCalls(), atStart + 4);
  for (const auto& call : l.os.windows().topmostLog()) {
    if (call.windowId == bar) {
      EXPECT_EQ(call.flag, 1);
    }
  }
}

TEST(Slide, ReversesMidSlideOnTheNextTick) {
  RunningLauncher l;
  l.Run(20);
  EXPECT_EQ(l.Bar().Top(), -240);
  // Back onto the rising bar, above its bottom edge at 16 px.
  l.MoveTo(300, 10);
  l.Run(10);
  EXPECT_EQ(l.Bar().Top(), -120);
  l.Run(10);
  EXPECT_EQ(l.Bar().Top(), 0);
  EXPECT_EQ(l.Msg().Top(), 480);
}

TEST(Slide, MessageWindowBelowTheBarIsLeftBehindAndPushedOnlyWhenReached) {
  RunningLauncher l;
  // One pixel of gap under the resting bar.
  l.Msg().Move(l.Msg().Left(), 495);
  l.RaiseBar();
  EXPECT_EQ(l.Msg().Top(), 495);

  // Further down, at 20 px: the bar's bottom edge reaches it on the third
  // lowering step (24 px) and pushes it to 32 px.
  l.Msg().Move(l.Msg().Left(), 300);
  l.MoveTo(600, 0);
  const Track down = RunSlide(l);
  EXPECT_EQ(down.msgTops, (std::vector<int>{300, 300, 360, 480}));
}

TEST(Slide, MessageWindowOverlappingTheBarSnapsToItAndRidesUp) {
  RunningLauncher l;
  l.Msg().Move(l.Msg().Left(), 150);  // 10 px, under the resting bar
  const Track up = RunSlide(l);
  EXPECT_EQ(up.msgTops, (std::vector<int>{360, 240, 120, 0}));
}

TEST(Slide, ChangedSpeedStopsExactlyAtTheEnds) {
  RunningLauncher l;
  l.Run(10);
  EXPECT_EQ(l.Bar().Top(), -120);
  l.app.CurrentSettings().appearSpeed = 32;
  l.Run(10);
  EXPECT_EQ(l.Bar().Top(), -480);
  EXPECT_EQ(l.Msg().Top(), 0);
  l.Run(10);
  EXPECT_FALSE(l.Timermove().Enabled());

  l.app.CurrentSettings().appearSpeed = 16;
  l.MoveTo(600, 0);
  l.Run(20);
  EXPECT_EQ(l.Bar().Top(), -240);
  l.app.CurrentSettings().appearSpeed = 32;
  l.Run(10);
  EXPECT_EQ(l.Bar().Top(), 0);
  EXPECT_EQ(l.Msg().Top(), 480);
  l.Run(10);
  EXPECT_EQ(l.Bar().Top(), 0);
}

TEST(Slide, ShortenedLastStepPullsOnlyAWindowThatWasAttached) {
  // From -120 a step of 32 px reaches the top after 8 px; a window 16 px
  // below the bar's bottom edge was never attached and stays.
  RunningLauncher l;
  l.Run(10);
  l.Msg().Move(l.Msg().Left(), 360 + 240);
  l.app.CurrentSettings().appearSpeed = 32;
  l.Run(10);
  EXPECT_EQ(l.Bar().Top(), -480);
  EXPECT_EQ(l.Msg().Top(), 600);
}

TEST(Slide, BarLoweredChangesOnlyInSelectThreeMode) {
  RunningLauncher l;
  l.RaiseBar();
  l.MoveTo(600, 0);
  RunSlide(l);
  EXPECT_FALSE(l.app.Autohide().Slide().barLowered);

  // The mode with no tab made yet: the followers are left out.
  l.app.SetSelectThreeMode(true);
  l.RaiseBar();
  EXPECT_FALSE(l.app.Autohide().Slide().barLowered);
  l.app.Autohide().StartSlide(kLower);
  l.Run(10);
  EXPECT_TRUE(l.app.Autohide().Slide().barLowered);
  // The raise that finishes resets it; the pointer is away.
  l.RaiseBar();
  EXPECT_FALSE(l.app.Autohide().Slide().barLowered);
}

}  // namespace
}  // namespace autohide
