// SPDX-License-Identifier: MIT
#include "fake/fake_mouse.h"

namespace fake {

FakeMouse::FakeMouse(FakeWindowSystem& windows, FakeInput& input, const FakeDialogs* dialogs)
    : windows_(windows), input_(input), dialogs_(dialogs) {}

bool FakeMouse::MoveTo(int x, int y) {
  const platform::Point from = input_.pointer();
  if (FakeWindow* dragged = windows_.dragWindow_; dragged != nullptr && buttons_ != 0) {
    // A successful DragBy has already moved the pointer along with the window, so it is moved here
    // only when the drag refuses or the process has ended.
    if (Halted() || !dragged->DragBy(x - from.x, y - from.y)) input_.MovePointer(x, y);
    return false;
  }
  input_.MovePointer(x, y);
  if (Halted()) return false;
  FakeSurfaceView* target = buttons_ != 0 ? windows_.capture_ : windows_.ViewAt(x, y);
  if (target == nullptr) return false;
  target->DeliverMove(buttons_, x - target->screenX(), y - target->screenY());
  return true;
}

bool FakeMouse::MoveBy(int dx, int dy) {
  const platform::Point from = input_.pointer();
  return MoveTo(from.x + dx, from.y + dy);
}

bool FakeMouse::Press(int button) {
  if (Halted()) return false;
  const bool first = buttons_ == 0;
  buttons_ |= button;
  const platform::Point at = input_.pointer();
  FakeSurfaceView* view = first ? windows_.ViewAt(at.x, at.y) : windows_.capture_;
  if (view == nullptr) return false;
  windows_.capture_ = view;
  FakeWindow* window = view->window();
  // The id is kept because the handler may destroy the window; looking it up afterwards avoids a
  // dangling pointer.
  const int windowId = window->id();
  const int dragsBefore = window->dragsBegun();
  const long dialogsBefore = dialogs_ != nullptr ? dialogs_->callCount() : 0;

  view->DeliverDown(button, at.x - view->screenX(), at.y - view->screenY());

  if (dialogs_ != nullptr && dialogs_->callCount() != dialogsBefore) {
    // The dialog took the button and gave it back released.
    buttons_ &= ~button;
    if (buttons_ == 0) windows_.capture_ = nullptr;
    return true;
  }
  FakeWindow* still = windows_.WindowById(windowId);
  if (still != nullptr && still->dragsBegun() != dragsBefore && still->dragging()) {
    windows_.capture_ = nullptr;
    windows_.dragWindow_ = still;
  }
  return true;
}

bool FakeMouse::Release(int button) {
  if ((buttons_ & button) == 0) return false;
  buttons_ &= ~button;
  if (FakeWindow* dragged = windows_.dragWindow_) {
    if (buttons_ == 0) {
      dragged->EndDrag();
      windows_.dragWindow_ = nullptr;
    }
    return false;
  }
  FakeSurfaceView* view = windows_.capture_;
  // Cleared before the handler runs, so capture() is already null inside it.
  if (buttons_ == 0) windows_.capture_ = nullptr;
  if (view == nullptr || Halted()) return false;
  const platform::Point at = input_.pointer();
  view->DeliverUp(button, at.x - view->screenX(), at.y - view->screenY());
  return true;
}

bool FakeMouse::Click(int button) {
  const bool pressed = Press(button);
  Release(button);
  return pressed;
}

bool FakeMouse::DropFiles(const std::vector<std::string>& files) {
  const platform::Point at = input_.pointer();
  FakeSurfaceView* view = windows_.ViewAt(at.x, at.y);
  if (view == nullptr) return false;
  return view->FireDropFiles(files, at.x - view->screenX(), at.y - view->screenY());
}

}  // namespace fake
