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

using backend_test::EnsureApp;

// Runs the event loop for about ms milliseconds of real time; a backend
// timer only ticks in real time.
void RunEventsFor(int ms) {
  QElapsedTimer clock;
  clock.start();
  while (clock.elapsed() < ms) QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 1);
}

class QtSleepTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { EnsureApp(); }

  HandlerGate gate;
  KeyboardState keyboard;
  X11 x11;
  QtWindowSystem windows{gate, keyboard, x11};
};

TEST_F(QtSleepTest, AnAsleepTimerSkipsItsTicksAndWakesOnItsSchedule) {
  std::vector<std::chrono::steady_clock::time_point> ticks;
  auto timer =
      windows.CreateTimer(20, true, [&] { ticks.push_back(std::chrono::steady_clock::now()); });
  RunEventsFor(70);
  ASSERT_GE(ticks.size(), 2u);
  const auto lastBefore = ticks.back();
  timer->Sleep();
  EXPECT_TRUE(timer->Asleep());
  EXPECT_TRUE(timer->Enabled());
  const std::size_t count = ticks.size();
  RunEventsFor(130);
  EXPECT_EQ(ticks.size(), count);
  const std::int64_t skipped = timer->Wake();
  EXPECT_FALSE(timer->Asleep());
  // About 130 ms asleep at 20 ms a tick.
  EXPECT_GE(skipped, 4);
  EXPECT_LE(skipped, 10);
  RunEventsFor(60);
  ASSERT_GT(ticks.size(), count);
  // The first tick after waking keeps to the old schedule: a whole number
  // of intervals after the last tick, within the timers' jitter.
  const auto since =
      std::chrono::duration_cast<std::chrono::milliseconds>(ticks[count] - lastBefore);
  const long phase = since.count() % 20;
  EXPECT_TRUE(phase <= 6 || phase >= 14) << since.count();
  EXPECT_EQ(since.count() / 20 >= skipped, true) << since.count() << " " << skipped;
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
  RunEventsFor(40);
  EXPECT_GT(ticks, 0);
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
  RunEventsFor(30);
  timer->SetEnabled(false);
  ASSERT_GE(order.size(), 2u);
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
  window->SetTopmost(1);
  RunEventsFor(50);
  PaintCounter counter;
  QWidget* widget = static_cast<QtSurfaceView&>(*view).Widget();
  widget->installEventFilter(&counter);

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
  RunEventsFor(50);
  EXPECT_GE(counter.paints, 1);
  const int afterReturn = counter.paints;
  surface.SetPixel(7, 0, platform::kBlack);
  view->Refresh();
  RunEventsFor(50);
  EXPECT_GT(counter.paints, afterReturn);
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
  window->SetTopmost(1);
  RunEventsFor(50);
  PaintAreas areas;
  QWidget* widget = static_cast<QtSurfaceView&>(*view).Widget();
  widget->installEventFilter(&areas);

  // The logo's step: 64 x 32 pixels at the left end.
  platform::Surface logo(64, 32, platform::kBlack);
  platform::BitBlt(surface, 0, 0, 64, 32, &logo, 0, 0, platform::RasterOp::Copy);
  view->Refresh();
  RunEventsFor(50);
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
  RunEventsFor(50);
  EXPECT_EQ(areas.painted.boundingRect(), QRect(100, 0, 201, 32));
  widget->removeEventFilter(&areas);
}

}  // namespace
