// SPDX-License-Identifier: MIT
#include "fake/fake_input.h"

#include "fake/fake_clock.h"

namespace fake {

void FakeInput::SetKeyDown(int virtualKey, bool down) {
  if (down) {
    down_.insert(virtualKey);
  } else {
    down_.erase(virtualKey);
  }
}

bool FakeInput::OnOurs(platform::Point p) const {
  if (overWindow_ && overWindow_(p.x, p.y)) return true;
  for (const platform::PixelRect& place : watched_)
    if (place.Contains(p)) return true;
  return false;
}

void FakeInput::Report() {
  ++motionReports_;
  std::function<void()> report = onPointerMotion;
  report();
}

void FakeInput::MovePointer(int x, int y) {
  const platform::Point from = pointer_;
  pointer_ = {x, y};
  if (from == pointer_ || !onPointerMotion) return;
  if (reportsMotion_ && everywhere_) {
    Report();
  } else if (ReportsCrossings() && (OnOurs(from) || OnOurs(pointer_))) {
    Report();
  }
}

void FakeInput::WarpPointer(int x, int y) {
  const platform::Point from = pointer_;
  pointer_ = {x, y};
  if (from == pointer_ || !ReportsCrossings() || !onPointerMotion) return;
  if (!OnOurs(from) && !OnOurs(pointer_)) return;
  Report();
}

std::optional<platform::Point> FakeInput::KnownCursorPos() {
  if (!ReportsCrossings() || !overWindow_ || !overWindow_(pointer_.x, pointer_.y))
    return std::nullopt;
  return pointer_;
}

platform::Point FakeInput::CursorPos() {
  ++cursorReads_;
  return pointer_;
}

int FakeInput::KeyState(int virtualKey) {
  return keyDown(virtualKey) ? 0x80 : 0;
}

void FakeScreen::SetActiveWindowFullScreen(bool on) {
  fullScreen_ = on;
  ReportFullScreen();
}

void FakeScreen::CheckFullScreen() {
  ++checks_;
  ReportFullScreen();
}

void FakeScreen::ReportFullScreen() {
  if (reported_ == fullScreen_) return;
  reported_ = fullScreen_;
  if (!onFullScreenChange) return;
  std::function<void()> handler = onFullScreenChange;
  if (clock_ == nullptr) {
    handler();
    return;
  }
  FakeClock::HandlerScope scope(*clock_);
  handler();
}

}  // namespace fake
