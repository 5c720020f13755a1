// SPDX-License-Identifier: MIT
// What the Qt backend gives the launcher's sleeping polls: timers that sleep
// on their schedule, a call after every handler, motion reports, and
// refreshes kept back while a window lies outside the screens.
#include <QApplication>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEvent>
#include <QObject>
#include <QPaintEvent>
#include <QRegion>
#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include <gtest/gtest.h>

#include "backend/qt_app.h"
#include "platform/qt/qt_gate.h"
#include "platform/qt/qt_input.h"
#include "platform/qt/qt_keyboard.h"
#include "platform/qt/qt_surface_view.h"
#include "platform/qt/qt_window.h"
#include "platform/qt/qt_x11.h"

namespace {

using platform::qt::HandlerGate;
using platform::qt::KeyboardState;
using platform::qt::QtInput;
using platform::qt::QtSurfaceView;
using platform::qt::QtWindowSystem;
using platform::qt::X11;

using platform::qt::QtTimer;
using namespace std::chrono_literals;

using backend_test::EnsureApp;

// Runs the event loop for at least ms milliseconds of real time, and once
// more after them. Only the absence of something is checked after it: a
// loaded machine may process fewer events in that time, never more.
void RunEventsFor(int ms) {
  QElapsedTimer clock;
  clock.start();
  do {
    QCoreApplication::processEvents(QEventLoop::AllEvents, 1);
  } while (clock.elapsed() < ms);
}

// Runs the event loop until done() holds; false when it still does not
// after the bound. A backend timer or paint comes in real time, and a
// loaded machine may hold it back by far more than its interval, so tests
// wait for it to happen instead of for a fixed time.
bool RunEventsUntil(const std::function<bool()>& done,
                    std::chrono::milliseconds bound = std::chrono::seconds(10)) {
  QElapsedTimer clock;
  clock.start();
  while (!done()) {
    if (clock.elapsed() > bound.count()) return false;
    QCoreApplication::processEvents(QEventLoop::AllEvents, 1);
  }
  return true;
}

// Milliseconds, with their fraction, for readable failures.
double Ms(std::chrono::steady_clock::duration d) {
  return std::chrono::duration<double, std::milli>(d).count();
}

// A clock the test steps by hand: the timer keeps its schedule in it.
struct SteppedClock {
  std::chrono::steady_clock::time_point now{};
  QtTimer::SteadyNow Reader() {
    return [this] { return now; };
  }
};

class QtSleepTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { EnsureApp(); }

  HandlerGate gate;
  KeyboardState keyboard;
  X11 x11;
  QtWindowSystem windows{gate, keyboard, x11};
};

TEST_F(QtSleepTest, WakingCountsTheWholeIntervalsSinceTheLastTick) {
  struct Case {
    std::chrono::milliseconds asleep;
    std::int64_t skipped;
  };
  const Case cases[] = {{0ms, 0}, {19ms, 0}, {20ms, 1}, {130ms, 6}, {139ms, 6}, {10min, 30000}};
  for (const Case& c : cases) {
    SteppedClock clock;
    QtTimer timer(
        gate, 20, true, [] {}, clock.Reader());
    timer.Sleep();
    clock.now += c.asleep;
    EXPECT_EQ(timer.Wake(), c.skipped) << c.asleep.count() << " ms";
    EXPECT_FALSE(timer.Asleep());
  }
}

TEST_F(QtSleepTest, AWokenTimerTicksAtTheNextMomentOfItsOldSchedule) {
  // A 10-s timer woken 10 ms before a moment of its schedule ticks 10 ms
  // later, not a whole interval after waking. The wait allows half an
  // interval, which a loaded machine still meets.
  SteppedClock clock;
  int ticks = 0;
  QtTimer timer(
      gate, 10000, true, [&] { ++ticks; }, clock.Reader());
  timer.Sleep();
  clock.now += 29990ms;
  QElapsedTimer real;
  real.start();
  EXPECT_EQ(timer.Wake(), 2);
  EXPECT_TRUE(RunEventsUntil([&] { return ticks > 0; }, 5s));
  // Never before that moment.
  EXPECT_GE(real.elapsed(), 10);
}

TEST_F(QtSleepTest, AfterItsFirstTickAWokenTimerTicksOnItsWholeIntervalAgain) {
  // Woken 20 ms before a moment of its stepped schedule, the timer ticks
  // about 20 ms later, and from that tick on a whole interval apart, not
  // every 20 ms. A loaded machine only delays ticks: the first tick is
  // allowed half an interval. At 400 ms the toolkit's timer is a coarse one,
  // which may tick up to 5% early, and a short one a millisecond or two.
  using std::chrono::steady_clock;
  constexpr auto kInterval = 400ms;
  constexpr auto kEarly = kInterval / 20 + 1ms;
  SteppedClock clock;
  std::vector<steady_clock::time_point> ticks;
  QtTimer timer(
      gate, static_cast<int>(kInterval.count()), true,
      [&] { ticks.push_back(steady_clock::now()); }, clock.Reader());
  timer.Sleep();
  clock.now += 3 * kInterval - 20ms;
  const auto woke = steady_clock::now();
  EXPECT_EQ(timer.Wake(), 2);
  ASSERT_TRUE(RunEventsUntil([&] { return ticks.size() >= 3; }));
  timer.SetEnabled(false);
  EXPECT_GE(Ms(ticks[0] - woke), 18.0);
  EXPECT_LT(Ms(ticks[0] - woke), Ms(kInterval / 2));
  EXPECT_GE(Ms(ticks[1] - ticks[0]), Ms(kInterval - kEarly));
  EXPECT_GE(Ms(ticks[2] - ticks[0]), Ms(2 * (kInterval - kEarly)));
}

TEST_F(QtSleepTest, AnAsleepTimerSkipsItsTicksAndWakesOnItsSchedule) {
  // Real time is the point here: the toolkit's timer must stay silent while
  // the timer sleeps and tick again once woken. A loaded machine delays
  // ticks by any amount, so the test keeps every reading of the clock the
  // timer keeps its schedule in, and asserts what no delay changes: no tick
  // while asleep, a skipped count that matches the time that passed, and
  // no tick before the next moment of the old schedule. That the tick comes
  // at that moment is checked on the stepped clock above.
  using std::chrono::steady_clock;
  steady_clock::time_point lastRead;
  auto readClock = [&] { return lastRead = steady_clock::now(); };
  // The moment each tick set the schedule to (its reading of the clock).
  std::vector<steady_clock::time_point> ticks;
  QtTimer timer(
      gate, 20, true, [&] { ticks.push_back(lastRead); }, readClock);
  ASSERT_TRUE(RunEventsUntil([&] { return ticks.size() >= 2; }));
  const auto lastBefore = ticks.back();
  timer.Sleep();
  EXPECT_TRUE(timer.Asleep());
  EXPECT_TRUE(timer.Enabled());
  const std::size_t count = ticks.size();
  RunEventsFor(130);
  EXPECT_EQ(ticks.size(), count);
  const std::int64_t skipped = timer.Wake();
  const auto woke = lastRead;
  EXPECT_FALSE(timer.Asleep());
  // At least 130 ms asleep at 20 ms a tick.
  EXPECT_EQ(skipped, (woke - lastBefore) / 20ms);
  EXPECT_GE(skipped, 6);
  ASSERT_TRUE(RunEventsUntil([&] { return ticks.size() > count; }));
  // The toolkit's timer counts whole milliseconds: it may start up to 1 ms
  // short of the moment.
  const auto since = ticks[count] - lastBefore;
  EXPECT_GE(since, (skipped + 1) * 20ms - 1ms)
      << std::chrono::duration_cast<std::chrono::microseconds>(since).count() << " us, " << skipped
      << " skipped";
}

TEST_F(QtSleepTest, DisablingEndsASleepAndEnablingKeepsIt) {
  int ticks = 0;
  auto timer = windows.CreateTimer(5, true, [&] { ++ticks; });
  timer->Sleep();
  timer->SetEnabled(true);
  EXPECT_TRUE(timer->Asleep());
  RunEventsFor(40);
  EXPECT_EQ(ticks, 0);
  timer->SetEnabled(false);
  EXPECT_FALSE(timer->Asleep());
  EXPECT_EQ(timer->Wake(), 0);
  timer->SetEnabled(true);
  EXPECT_TRUE(RunEventsUntil([&] { return ticks > 0; }));
}

TEST_F(QtSleepTest, TheHookRunsOnceAfterTheOutermostHandler) {
  std::vector<int> order;
  windows.onHandlerDone = [&] { order.push_back(0); };
  std::function<void()> inner = [&] { order.push_back(2); };
  std::function<void()> outer = [&] {
    order.push_back(1);
    platform::qt::CallHandler(gate, inner);
    order.push_back(3);
  };
  platform::qt::CallHandler(gate, outer);
  EXPECT_EQ(order, (std::vector<int>{1, 2, 3, 0}));

  order.clear();
  auto timer = windows.CreateTimer(5, true, [&] { order.push_back(7); });
  ASSERT_TRUE(RunEventsUntil([&] { return order.size() >= 4; }));
  timer->SetEnabled(false);
  for (std::size_t i = 0; i + 1 < order.size(); i += 2) {
    EXPECT_EQ(order[i], 7);
    EXPECT_EQ(order[i + 1], 0);
  }
  windows.onHandlerDone = nullptr;
}

TEST_F(QtSleepTest, NoMotionReportsWithoutAnXServer) {
  // The offscreen platform of these tests has no X server: a poll there
  // must keep polling.
  QtInput input(keyboard);
  EXPECT_FALSE(input.ReportsPointerMotion());
}

// Counts the paints a widget gets.
class PaintCounter : public QObject {
 public:
  int paints = 0;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() == QEvent::Paint) ++paints;
    return QObject::eventFilter(watched, event);
  }
};

TEST_F(QtSleepTest, AWindowWhollyAboveTheScreenPaintsItsRefreshOnlyOnceBack) {
  platform::WindowOptions options;
  options.width = 960 * 15;
  options.height = 32 * 15;
  auto window = windows.CreateWindow(options);
  platform::Surface surface(960, 32, platform::kWhite);
  auto view = window->CreateSurfaceView(surface);
  view->SetBounds(0, 0, 960 * 15, 32 * 15);
  PaintCounter counter;
  QWidget* widget = static_cast<QtSurfaceView&>(*view).Widget();
  widget->installEventFilter(&counter);
  window->SetTopmost(1);
  // The first paint of the shown window must not be counted below.
  ASSERT_TRUE(RunEventsUntil([&] { return counter.paints >= 1; }));

  window->Move(0, -480);
  RunEventsFor(30);
  counter.paints = 0;
  for (int i = 0; i < 5; ++i) {
    surface.SetPixel(i, 0, platform::kBlack);
    view->Refresh();
    RunEventsFor(10);
  }
  EXPECT_EQ(counter.paints, 0);

  // One pixel row back on the screen: the kept refresh is painted.
  window->Move(0, -465);
  EXPECT_TRUE(RunEventsUntil([&] { return counter.paints >= 1; }));
  const int afterReturn = counter.paints;
  surface.SetPixel(7, 0, platform::kBlack);
  view->Refresh();
  EXPECT_TRUE(RunEventsUntil([&] { return counter.paints > afterReturn; }));
  widget->removeEventFilter(&counter);
}

// Records the areas painted.
class PaintAreas : public QObject {
 public:
  QRegion painted;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() == QEvent::Paint) painted += static_cast<QPaintEvent*>(event)->region();
    return QObject::eventFilter(watched, event);
  }
};

TEST_F(QtSleepTest, ARefreshRepaintsOnlyWhatWasDrawnSinceTheLast) {
  platform::WindowOptions options;
  options.width = 960 * 15;
  options.height = 32 * 15;
  auto window = windows.CreateWindow(options);
  platform::Surface surface(960, 32, platform::kWhite);
  auto view = window->CreateSurfaceView(surface);
  view->SetBounds(0, 0, 960 * 15, 32 * 15);
  PaintAreas areas;
  QWidget* widget = static_cast<QtSurfaceView&>(*view).Widget();
  widget->installEventFilter(&areas);
  window->SetTopmost(1);
  // The first paint of the shown window covers it all; the refreshes
  // below come after it.
  ASSERT_TRUE(RunEventsUntil([&] { return !areas.painted.isEmpty(); }));
  areas.painted = QRegion();

  // The logo's step: 64 x 32 pixels at the left end.
  platform::Surface logo(64, 32, platform::kBlack);
  platform::BitBlt(surface, 0, 0, 64, 32, &logo, 0, 0, platform::RasterOp::Copy);
  view->Refresh();
  ASSERT_TRUE(RunEventsUntil([&] { return !areas.painted.isEmpty(); }));
  EXPECT_EQ(areas.painted.boundingRect(), QRect(0, 0, 64, 32));

  // Nothing drawn: nothing to bring to the screen.
  areas.painted = QRegion();
  view->Refresh();
  RunEventsFor(50);
  EXPECT_TRUE(areas.painted.isEmpty());

  // Two slots drawn: the box around both.
  surface.SetPixel(100, 3, platform::kBlack);
  surface.Line(300, 0, 300, 32, platform::kBlack);
  view->Refresh();
  ASSERT_TRUE(RunEventsUntil([&] { return !areas.painted.isEmpty(); }));
  EXPECT_EQ(areas.painted.boundingRect(), QRect(100, 0, 201, 32));
  widget->removeEventFilter(&areas);
}

}  // namespace
