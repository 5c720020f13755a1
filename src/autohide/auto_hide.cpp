// SPDX-License-Identifier: MIT
#include "autohide/auto_hide.h"

namespace autohide {

AutoHide::AutoHide(platform::Platform& os, AutohideHost& host) : host_(host), input_(os.input) {
  Timerstate_ = os.windows.CreateTimer(10, true, [this] { PollTick(); });
  Timermove_ = os.windows.CreateTimer(10, true, [this] { SlideTick(); });
  sleep_ = std::make_unique<PollSleep>(os, host, *Timerstate_, *Timermove_,
                                       [this](platform::Point p) { return ReadPollInputs(p); });
}

PollInputs AutoHide::ReadPollInputs(platform::Point pointer) const {
  PollInputs in;
  in.pointer = pointer;
  const WindowPlace bar = host_.BarPlace();
  in.barTop = bar.top;
  in.barHeight = bar.height;
  if (const std::optional<WindowPlace> msg = host_.MessagePlace()) {
    in.msgLeft = msg->left;
    in.msgWidth = msg->width;
  }
  // A tab not made yet is never touched.
  for (int i = 0; i < kTabs; ++i) {
    if (const std::optional<WindowPlace> tab = host_.TabPlace(i)) {
      in.tabLeft[static_cast<std::size_t>(i)] = tab->left;
      in.tabWidth = tab->width;
    }
  }
  const WindowPlace menu = host_.MenuPlace();
  in.menuVisible = menu.visible;
  in.menuTop = menu.top;
  in.menuHeight = menu.height;
  in.menuWidth = menu.width;
  in.selectThreeMode = host_.SelectThreeMode();
  in.barLowered = slide_.barLowered;
  in.heldDown = slide_.heldDown;
  in.currentGroup = host_.CurrentGroup();
  in.slideDirection = slide_.slideDirection;
  in.slideRunning = Timermove_->Enabled();
  in.fullScreen = host_.FullScreenActive();
  in.fullScreenUnannounced = !host_.FullScreenAnnounced();
  return in;
}

void AutoHide::Apply(const PollDecision& d) {
  if (d.switchGroup) {
    host_.SwitchToTab(d.touchedTab);
    host_.StepLogo();
  }
  if (d.showMenu) host_.ShowMainMenu();
  if (d.hideMenu) host_.HideMenus();
  if (d.slide == SlideStart::Lower) StartSlide(kLower);
  if (d.slide == SlideStart::Raise) StartSlide(kRaise);
}

void AutoHide::PollTick() {
  PollInputs in = ReadPollInputs(input_.CursorPos());
  // A window may go full-screen, or leave it, and stay in the foreground:
  // where the platform does not announce that, it is looked at as the
  // pointer reaches the top edge, before the touch does anything. Not again
  // while it rests there: each look costs a few system calls.
  const bool touching = in.fullScreenUnannounced && TouchesTopEdge(in);
  if (touching && !(touchedTopEdge_ && in.pointer == touchedAt_)) {
    host_.RecheckFullScreen();
    if (host_.FullScreenActive() != in.fullScreen) in = ReadPollInputs(in.pointer);
  }
  touchedTopEdge_ = touching;
  touchedAt_ = in.pointer;
  const PollDecision d = DecidePoll(in);
  // The pointer on the bar ends a hold; it then slides as usual.
  if (d.slide == SlideStart::Lower) slide_.heldDown = false;
  Apply(d);
  sleep_->AfterPollTick(in, d);
}

void AutoHide::HoldDown() {
  slide_.heldDown = true;
  StartSlide(kLower);
}

void AutoHide::AfterCollapseTick(platform::Point pointer) {
  sleep_->AfterCollapseTick(pointer);
}

}  // namespace autohide
