// SPDX-License-Identifier: MIT
#pragma once

#include <cstdint>

#include "app/launcher.h"
#include "bar/bar.h"
#include "fake/fake_platform.h"
#include "menu/menu_window.h"
#include "message/message_window.h"

namespace autohide::testing {

// A whole launcher started in a fresh folder on a 1024 x 768 test screen,
// with the pointer parked where no region of the polls reaches: below the
// bar and the menu, left of the message window. The bar is down, the
// message window expanded under it at x 512..735 px, nothing has ticked.
class RunningLauncher {
 public:
  static constexpr int kParkX = 300;
  static constexpr int kParkY = 600;

  explicit RunningLauncher(bool reportsMotion = true, int width = 1024, int height = 768)
      : os(dir.path(), width, height), app(os.platform()) {
    os.input().SetReportsPointerMotion(reportsMotion);
    os.input().MovePointer(kParkX, kParkY);
    app.Start();
  }

  fake::FakeWindow& Bar() { return fake::AsFake(app.Bar().Window()); }
  fake::FakeWindow& Msg() { return fake::AsFake(app.MessageWindow().Window()); }
  fake::FakeWindow& Menu() { return fake::AsFake(app.MenuWindow().Window()); }
  const fake::FakeTimer& Timerstate() { return fake::AsFake(app.Autohide().PollTimer()); }
  const fake::FakeTimer& Timermove() { return fake::AsFake(app.Autohide().SlideTimer()); }
  fake::FakeTimer& Timer1() { return fake::LiveTimer(os.clock(), app.MessageWindow().Timer1()); }
  fake::FakeSurfaceView& Picture1View() { return fake::AsFake(app.MessageWindow().Picture1View()); }
  fake::FakeSurfaceView& MenuView() { return fake::AsFake(app.MenuWindow().picmenuView()); }

  // Window places in pixels.
  int BarTopPx() { return Bar().Top() / 15; }
  int MsgTopPx() { return Msg().Top() / 15; }
  int MsgLeftPx() { return Msg().Left() / 15; }

  void Run(std::int64_t ms) { os.clock().Advance(ms); }
  // The user's hand: events reach the view under the pointer.
  void MoveTo(int x, int y) { os.mouse().MoveTo(x, y); }

  // Slides the bar up with the pointer parked and lets every timer settle.
  void RaiseBar() {
    MoveTo(kParkX, kParkY);
    os.clock().AdvanceUntil([this] { return Bar().Top() == -480 && !Timermove().Enabled(); }, 2000);
  }

  fake::TempDir dir;
  fake::FakePlatform os;
  app::Launcher app;
};

}  // namespace autohide::testing
