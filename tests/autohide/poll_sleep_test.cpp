// SPDX-License-Identifier: MIT
// Sleeping polls are the plain timers with the work dropped: two launchers,
// one whose platform reports pointer motion (its polls sleep) and one whose
// does not (its polls tick every time), go through the same script and
// must show the same thing at every millisecond.

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <map>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "autohide/poll_sleep.h"
#include "autohide/running_launcher.h"
#include "menu/menu_state.h"

namespace autohide {
namespace {

using testing::RunningLauncher;

// What the user can see, and the state the rest of the program reads.
class Observer {
 public:
  explicit Observer(RunningLauncher& l) : l_(l) {}

  std::string Observe() {
    std::ostringstream out;
    for (fake::FakeWindow* w : l_.os.windows().liveWindows()) {
      const fake::Rect r = w->rect();
      out << w->id() << ":" << r.left << "," << r.top << "," << r.width << "," << r.height
          << (w->Visible() ? "v" : "h") << (w->topmost() ? "t" : "") << " ";
      for (fake::FakeSurfaceView* view : w->views()) {
        out << "[" << view->refreshCount() << "#" << ShownHash(*view) << "]";
      }
    }
    const app::Launcher& a = l_.app;
    out << " topmost " << l_.os.windows().topmostLog().size() << " prints "
        << l_.os.text().prints().size() << " hl " << a.Bar().HighlightSlot() << " group "
        << a.Bar().CurrentGroup() << " hot " << a.MenuState().menuHotRow << " dir "
        << a.Autohide().Slide().slideDirection << " lowered " << a.Autohide().Slide().barLowered
        << " three " << a.SelectThreeMode();
    return out.str();
  }

 private:
  // The shown image changes only with a refresh.
  std::uint64_t ShownHash(const fake::FakeSurfaceView& view) {
    Seen& seen = seen_[&view];
    if (seen.refreshes != view.refreshCount()) {
      seen.refreshes = view.refreshCount();
      const platform::Surface& shown = view.shown();
      std::uint64_t hash = 1469598103934665603ull;
      const std::uint32_t* bits = shown.Bits();
      const int pixels = shown.Width() * shown.Height();
      for (int i = 0; i < pixels; ++i) hash = (hash ^ bits[i]) * 1099511628211ull;
      seen.hash = hash;
    }
    return seen.hash;
  }

  struct Seen {
    int refreshes = -1;
    std::uint64_t hash = 0;
  };
  RunningLauncher& l_;
  std::map<const fake::FakeSurfaceView*, Seen> seen_;
};

// A step of a script: at a moment (ms from the start), something happens.
struct Action {
  std::int64_t at;
  std::function<void(RunningLauncher&)> act;
  std::string what;
};

Action Move(std::int64_t at, int x, int y) {
  return {at, [x, y](RunningLauncher& l) { l.MoveTo(x, y); },
          "move " + std::to_string(x) + "," + std::to_string(y)};
}

// Runs the script on a plain and a sleeping launcher, comparing them after
// every millisecond; returns the sleeping one's pointer reads.
long ExpectSameBehaviour(const std::vector<Action>& script, std::int64_t until) {
  RunningLauncher plain(false);
  RunningLauncher sleeping(true);
  Observer plainEyes(plain);
  Observer sleepingEyes(sleeping);
  std::size_t next = 0;
  std::string last;
  for (std::int64_t t = 0; t <= until; ++t) {
    while (next < script.size() && script[next].at == t) {
      script[next].act(plain);
      script[next].act(sleeping);
      last = script[next].what + " at " + std::to_string(t);
      ++next;
    }
    const std::string a = plainEyes.Observe();
    const std::string b = sleepingEyes.Observe();
    if (a != b) {
      ADD_FAILURE() << "differ at " << t << " ms, after " << last << "\nplain:    " << a
                    << "\nsleeping: " << b;
      return 0;
    }
    plain.os.clock().Advance(1);
    sleeping.os.clock().Advance(1);
  }
  EXPECT_EQ(plain.os.clock().now(), sleeping.os.clock().now());
  return sleeping.os.input().cursorReads();
}

TEST(PollSleep, TypicalUseLooksTheSame) {
  std::vector<Action> script = {
      // The bar goes up, the pointer rests, then touches the top edge.
      Move(700, 600, 0),
      Move(713, 600, 1),
      // Down on the bar; resting there is the two-tick cycle.
      Move(760, 600, 20),
      Move(1500, 620, 20),
      Move(2203, 300, 400),
      // Over the message window, which rides at the top edge: it expands
      // its poll; then away: it collapses.
      Move(2600, 520, 20),
      Move(2655, 525, 25),
      Move(3100, 900, 700),
      // The logo opens the menu; moves in the menu; out again.
      Move(3500, 600, 0),
      Move(3561, 30, 20),
      Move(3700, 100, 100),
      Move(3801, 150, 250),
      Move(4300, 209, 288),
      Move(4900, 210, 289),
  };
  ExpectSameBehaviour(script, 5600);
}

TEST(PollSleep, RestingOnTheLoweredBarForAnyNumberOfTicksLooksTheSame) {
  // Whether Timermove is enabled when the pointer leaves depends on how
  // many ticks the pointer rested: rests that end at every millisecond of
  // two periods, some broken once by a move along the bar.
  for (int rest = 0; rest < 20; ++rest) {
    for (int brokenAt : {0, 93 + 41 * (rest % 2)}) {
      std::vector<Action> script = {Move(5, 300, 10)};
      if (brokenAt > 0) script.push_back(Move(brokenAt, 400, 20));
      script.push_back(Move(200 + rest, 300, 500));
      SCOPED_TRACE("rest " + std::to_string(rest) + " broken at " + std::to_string(brokenAt));
      ExpectSameBehaviour(script, 300 + rest);
      if (HasFailure()) return;
    }
  }
}

TEST(PollSleep, ChangesTheProgramMakesWakeTheSleepingPolls) {
  std::vector<Action> script = {
      Move(0, 520, 40),  // over the message window: its poll runs
      Move(5, 300, 10),  // onto the bar: expanded, both polls then rest
      // The message window dragged elsewhere by code while the polls sleep.
      {400, [](RunningLauncher& l) { l.Msg().Move(100 * 15, 300 * 15); }, "msg moved"},
      Move(800, 120, 0),  // the strip above its new place
      {1300, [](RunningLauncher& l) { l.app.SetSelectThreeMode(true); }, "select-three on"},
      Move(1400, 300, 600),
      {1800, [](RunningLauncher& l) { l.app.SetSelectThreeMode(false); }, "select-three off"},
      {1900, [](RunningLauncher& l) { l.app.CurrentSettings().appearSpeed = 1; }, "speed 1"},
      Move(2000, 120, 0),
      Move(2050, 10, 10),
      {2500, [](RunningLauncher& l) { l.app.HideMenus(); }, "menu hidden by code"},
  };
  ExpectSameBehaviour(script, 3200);
}

TEST(PollSleep, DraggingTheMessageWindowLooksTheSame) {
  std::vector<Action> script = {
      Move(300, 560, 10),  // on the message window at the top edge
      {311, [](RunningLauncher& l) { l.os.mouse().Press(platform::kButtonLeft); }, "press"},
      Move(320, 560, 30),
      Move(333, 400, 200),
      Move(347, 380, 300),
      {360, [](RunningLauncher& l) { l.os.mouse().Release(platform::kButtonLeft); }, "release"},
      Move(700, 390, 0),  // the strip above its new place brings the bar down
      Move(900, 300, 700),
  };
  ExpectSameBehaviour(script, 1500);
}

TEST(PollSleep, RandomWalksLookTheSame) {
  const std::vector<std::pair<int, int>> places = {
      {10, 10},  {64, 31},  {65, 5},    {300, 10}, {600, 31},  {300, 32},  {600, 0},
      {600, 1},  {600, 2},  {736, 0},   {511, 1},  {150, 200}, {209, 288}, {210, 100},
      {520, 40}, {600, 70}, {735, 77},  {736, 78}, {530, 10},  {540, 44},  {300, 600},
      {1000, 0}, {0, 0},    {100, 289}, {557, 0},  {558, 1},   {700, 20},
  };
  for (std::uint32_t seed = 1; seed <= 12; ++seed) {
    std::mt19937 random(seed);
    std::vector<Action> script;
    std::int64_t t = 0;
    for (int i = 0; i < 40; ++i) {
      t += 1 + static_cast<std::int64_t>(random() % 160);
      const auto [x, y] = places[random() % places.size()];
      script.push_back(Move(t, x, y));
    }
    SCOPED_TRACE("seed " + std::to_string(seed));
    ExpectSameBehaviour(script, t + 600);
    if (HasFailure()) return;
  }
}

TEST(PollSleep, AStillPointerCostsAlmostNoReads) {
  RunningLauncher l;
  l.Run(1000);  // the bar goes up and everything settles
  const long reads = l.os.input().cursorReads();
  const std::int64_t ticks = l.Timerstate().tickCount();
  l.Run(10000);
  // Only the slow check for unreported moves looks at the pointer.
  EXPECT_LE(l.os.input().cursorReads() - reads, 10000 / PollSleep::kWarpCheckMs + 1);
  EXPECT_EQ(l.Timerstate().tickCount(), ticks);
  EXPECT_TRUE(l.app.Autohide().PollAsleep());

  RunningLauncher plain(false);
  plain.Run(1000);
  const long plainReads = plain.os.input().cursorReads();
  plain.Run(10000);
  EXPECT_EQ(plain.os.input().cursorReads() - plainReads, 1000);
}

TEST(PollSleep, APointerRestingOnTheLoweredBarSleepsToo) {
  RunningLauncher l;
  l.MoveTo(300, 10);
  l.Run(1000);
  const std::int64_t polls = l.Timerstate().tickCount();
  const std::int64_t slides = l.Timermove().tickCount();
  l.Run(5000);
  EXPECT_EQ(l.Timerstate().tickCount(), polls);
  EXPECT_EQ(l.Timermove().tickCount(), slides);
}

TEST(PollSleep, AnExpandedMessageWindowUnderAStillPointerSleeps) {
  RunningLauncher l;
  l.Run(1000);  // up: the message window at the top edge
  l.MoveTo(600, 20);
  l.Run(100);
  EXPECT_TRUE(l.Timer1().Enabled());
  const std::int64_t ticks = l.Timer1().tickCount();
  l.Run(5000);
  EXPECT_EQ(l.Timer1().tickCount(), ticks);
  EXPECT_TRUE(l.app.Autohide().CollapseAsleep());
  // Leaving it collapses it within a millisecond.
  l.MoveTo(600, 300);
  l.Run(1);
  EXPECT_EQ(l.Msg().Width(), 675);
}

TEST(PollSleep, AWakingPollKeepsItsSchedule) {
  RunningLauncher l;
  l.Run(1000);
  l.os.clock().Advance(3337);
  l.MoveTo(600, 0);
  const std::int64_t ticks = l.Timerstate().tickCount();
  l.os.clock().AdvanceUntil([&] { return l.Timerstate().tickCount() > ticks; }, 100);
  EXPECT_EQ(l.os.clock().now(), 4340);
}

TEST(PollSleep, AWarpedPointerIsNoticedByTheSlowCheck) {
  RunningLauncher l;
  l.Run(1000);
  ASSERT_TRUE(l.app.Autohide().PollAsleep());
  l.os.input().WarpPointer(600, 0);
  const std::int64_t warped = l.os.clock().now();
  l.os.clock().AdvanceUntil([&] { return l.Bar().Top() > -480; }, 1000);
  EXPECT_GT(l.Bar().Top(), -480);
  EXPECT_LE(l.os.clock().now() - warped, PollSleep::kWarpCheckMs + 20);
}

// Warps: the window system reports those that cross one of our windows.
// With the bar up the top edge's strip lies on the message window, so a
// hidden, still launcher needs no look at the pointer at all.
TEST(PollSleep, AHiddenStillLauncherReadsThePointerNever) {
  RunningLauncher l;
  l.RaiseBar();
  l.Run(100);
  const long reads = l.os.input().cursorReads();
  l.Run(10000);
  EXPECT_EQ(l.os.input().cursorReads(), reads);
  // A warp onto the strip crosses the message window: down at once.
  l.os.input().WarpPointer(600, 0);
  l.Run(20);
  EXPECT_GT(l.Bar().Top(), -480);
}

TEST(PollSleep, WarpsFromAndWithinOurWindowsAreHeardOf) {
  struct Case {
    const char* what;
    platform::Point rest, warp;
    bool down;  // where the bar is after the warp
  };
  const Case cases[] = {
      {"off the lowered bar", {300, 10}, {300, 600}, false},
      {"along the bar onto the logo, which opens the menu", {300, 10}, {20, 10}, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    RunningLauncher l;
    l.MoveTo(c.rest.x, c.rest.y);
    l.Run(1000);
    ASSERT_EQ(l.Bar().Top(), 0);
    const long reads = l.os.input().cursorReads();
    l.Run(5000);
    EXPECT_EQ(l.os.input().cursorReads(), reads);
    l.os.input().WarpPointer(c.warp.x, c.warp.y);
    l.Run(200);
    EXPECT_EQ(l.Bar().Top() == 0, c.down);
    if (c.warp.x <= 64) {
      EXPECT_TRUE(l.Menu().Visible());
    }
  }
}

TEST(PollSleep, AWarpOffTheExpandedMessageWindowCollapsesIt) {
  RunningLauncher l;
  l.RaiseBar();
  l.MoveTo(600, 20);  // on the message window at the top edge
  l.Run(1000);
  ASSERT_TRUE(l.app.Autohide().CollapseAsleep());
  const long reads = l.os.input().cursorReads();
  l.Run(5000);
  EXPECT_EQ(l.os.input().cursorReads(), reads);
  l.os.input().WarpPointer(300, 600);
  l.Run(2);
  EXPECT_EQ(l.Msg().Width(), 675);
}

TEST(PollSleep, AHandMovingWithinASlotWakesNoPoll) {
  RunningLauncher l;
  l.MoveTo(300, 10);
  l.Run(1000);  // down, the poll asleep
  ASSERT_TRUE(l.app.Autohide().PollAsleep());
  const std::int64_t polls = l.Timerstate().tickCount();
  const std::int64_t collapses = l.Timer1().tickCount();
  const std::int64_t slides = l.Timermove().tickCount();
  const long reads = l.os.input().cursorReads();
  // Slot 7 spans x 288..319: twenty moves a second within it.
  for (int i = 0; i < 100; ++i) {
    l.MoveTo(290 + (i * 7) % 29, 3 + (i * 5) % 28);
    l.Run(50);
  }
  EXPECT_EQ(l.Timerstate().tickCount(), polls);
  EXPECT_EQ(l.Timer1().tickCount(), collapses);
  EXPECT_EQ(l.Timermove().tickCount(), slides);
  EXPECT_EQ(l.os.input().cursorReads(), reads);
  // The same within the message window at the top edge, whose collapse
  // poll runs once the pointer has come over it.
  l.RaiseBar();
  l.MoveTo(600, 20);
  l.Run(1000);
  ASSERT_TRUE(l.app.Autohide().CollapseAsleep());
  const std::int64_t collapsesThere = l.Timer1().tickCount();
  const std::int64_t pollsThere = l.Timerstate().tickCount();
  for (int i = 0; i < 40; ++i) {
    l.MoveTo(560 + (i * 13) % 150, 5 + (i * 3) % 35);
    l.Run(50);
  }
  EXPECT_EQ(l.Timer1().tickCount(), collapsesThere);
  EXPECT_EQ(l.Timerstate().tickCount(), pollsThere);
  // Onto the top edge over it, then the logo: the poll wakes, the bar comes
  // down and the menu opens.
  l.MoveTo(600, 0);
  l.Run(100);
  l.MoveTo(30, 10);
  l.Run(20);
  EXPECT_TRUE(l.Menu().Visible());
}

TEST(PollSleep, AStripOffOurWindowsIsWatchedAsAPlaceOfItsOwn) {
  RunningLauncher l;
  l.RaiseBar();
  // The message window dragged down: the strip above it lies on nothing
  // of ours, so the program watches it and a warp there is reported.
  l.Msg().Move(100 * 15, 300 * 15);
  l.Run(1000);
  ASSERT_TRUE(l.app.Autohide().PollAsleep());
  EXPECT_EQ(l.os.input().watchedPlaces(), (std::vector<platform::PixelRect>{{100, 0, 324, 2}}));
  const long reads = l.os.input().cursorReads();
  l.Run(1000);
  EXPECT_EQ(l.os.input().cursorReads(), reads);  // no slow check is needed
  l.os.input().WarpPointer(150, 0);
  const std::int64_t warped = l.os.clock().now();
  l.os.clock().AdvanceUntil([&] { return l.Bar().Top() > -480; }, 1000);
  EXPECT_LE(l.os.clock().now() - warped, 20);
}

TEST(PollSleep, WithoutCrossingReportsTheSlowCheckFindsWarps) {
  RunningLauncher l;
  l.os.input().SetReportsCrossings(false);
  l.RaiseBar();
  l.Run(1000);
  l.os.input().WarpPointer(600, 0);
  const std::int64_t warped = l.os.clock().now();
  l.os.clock().AdvanceUntil([&] { return l.Bar().Top() > -480; }, 1000);
  EXPECT_GT(l.Bar().Top(), -480);
  EXPECT_GT(l.os.clock().now() - warped, 20);
  EXPECT_LE(l.os.clock().now() - warped, PollSleep::kWarpCheckMs + 20);
}

TEST(PollSleep, WithoutMotionReportsNothingSleeps) {
  RunningLauncher l(false);
  l.Run(2000);
  EXPECT_FALSE(l.app.Autohide().PollAsleep());
  EXPECT_FALSE(l.Timerstate().Asleep());
  EXPECT_EQ(l.Timerstate().tickCount(), 200);
}

}  // namespace
}  // namespace autohide
