/*
 * Holds the pointer and the pressed keys as tests set them, and reports a pointer change when the
 * conditions for that kind of move are met.
 */
#include "fake/fake_input.h"

namespace fake {

void FakeInput::SetKeyDown(int virtualKey, bool down) {
  if (down) {
    down_.insert(virtualKey);
  } else {
    down_.erase(virtualKey);
  }
}

void FakeInput::MovePointer(int x, int y) {
  const bool moved = pointer_.x != x || pointer_.y != y;
  pointer_ = {x, y};
  if (moved && reportsMotion_ && onPointerMotion) {
    // The call goes through a copy, so a handler may replace or clear onPointerMotion without
    // destroying the function that is running.
    std::function<void()> report = onPointerMotion;
    report();
  }
}

void FakeInput::WarpPointer(int x, int y) {
  const platform::Point from = pointer_;
  pointer_ = {x, y};
  if (from == pointer_ || !ReportsCrossings() || !overWindow_ || !onPointerMotion) return;
  // A warp wholly outside the program's windows stays unreported.
  if (!overWindow_(from.x, from.y) && !overWindow_(x, y)) return;
  std::function<void()> report = onPointerMotion;
  report();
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

}  // namespace fake
