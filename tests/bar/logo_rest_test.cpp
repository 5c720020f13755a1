// SPDX-License-Identifier: MIT
// The logo rests while the bar is up: timeranme sleeps, and what it would
// have drawn is made up for before anything can see or read it. A resting
// launcher and one whose timers all run (no motion reports) go through the
// same script with long stretches of time between the steps; after each
// step both must show and hold the same.
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "autohide/running_launcher.h"
#include "bar/bar.h"
#include "menu/menu_command.h"

namespace {

using autohide::testing::RunningLauncher;

bool SameLogoArea(const platform::Surface& a, const platform::Surface& b) {
  for (int y = 0; y < 32; ++y)
    for (int x = 0; x < 64; ++x)
      if (a.Pixel(x, y) != b.Pixel(x, y)) return false;
  return true;
}

void ExpectSame(RunningLauncher& plain, RunningLauncher& resting, const std::string& where) {
  SCOPED_TRACE(where);
  EXPECT_EQ(plain.app.Bar().LogoFrame(), resting.app.Bar().LogoFrame());
  EXPECT_TRUE(plain.app.Bar().Picbar() == resting.app.Bar().Picbar());
  const auto& plainView = fake::AsFake(plain.app.Bar().PicbarView());
  const auto& restingView = fake::AsFake(resting.app.Bar().PicbarView());
  EXPECT_TRUE(SameLogoArea(plainView.shown(), restingView.shown()));
  EXPECT_EQ(plain.Bar().Top(), resting.Bar().Top());
}

using Step = std::function<void(RunningLauncher&)>;

// Runs both launchers through the steps, each followed by a wait of the
// given length, and compares them after every step and every wait.
void ExpectSameLogo(const std::vector<std::pair<Step, std::int64_t>>& steps) {
  RunningLauncher plain(false);
  RunningLauncher resting(true);
  for (std::size_t i = 0; i < steps.size(); ++i) {
    steps[i].first(plain);
    steps[i].first(resting);
    ExpectSame(plain, resting, "after step " + std::to_string(i));
    plain.Run(steps[i].second);
    resting.Run(steps[i].second);
    ExpectSame(plain, resting, "after the wait of step " + std::to_string(i));
    if (::testing::Test::HasFailure()) return;
  }
}

void Park(RunningLauncher& l) {
  l.RaiseBar();
}
void TouchTopEdge(RunningLauncher& l) {
  l.MoveTo(600, 0);
}
void OntoTheBar(RunningLauncher& l) {
  l.MoveTo(300, 10);
}

TEST(LogoRest, TheHiddenBarsLogoTimerSleepsAndNeverTicks) {
  RunningLauncher l;
  l.RaiseBar();
  l.Run(200);
  auto& logo = fake::AsFake(l.app.Bar().timeranme());
  const std::int64_t ticks = logo.tickCount();
  l.os.clock().Advance(10000);  // one stretch: no handler runs in it
  EXPECT_EQ(logo.tickCount(), ticks);
}

TEST(LogoRest, ComingDownAfterAnyRestShowsTheFrameOfTheRunningTimer) {
  // Rests that end at every phase of the 400-ms cycle of four frames.
  for (std::int64_t rest : {1, 50, 99, 100, 101, 250, 399, 400, 401, 777, 1000, 5003}) {
    SCOPED_TRACE("rest " + std::to_string(rest));
    ExpectSameLogo({
        {Park, rest},
        {TouchTopEdge, 7},  // the bar on its way down
        {OntoTheBar, 60},   // down, the logo animating again
        {Park, rest + 33},
        {TouchTopEdge, 200},
    });
    if (HasFailure()) return;
  }
}

TEST(LogoRest, ATabTouchAfterARestStepsOnFromTheRightFrame) {
  for (std::int64_t rest : {30, 130, 260, 390, 1234}) {
    SCOPED_TRACE("rest " + std::to_string(rest));
    ExpectSameLogo({
        {[](RunningLauncher& l) {
           l.Run(10);
           menu::MenuCommand(l.app, 3);  // select-three on
           l.RaiseBar();
         },
         rest},
        {[](RunningLauncher& l) { l.MoveTo(500, 0); }, 3},  // group 3's tab: switch and step
        {OntoTheBar, 300},
    });
    if (HasFailure()) return;
  }
}

}  // namespace
