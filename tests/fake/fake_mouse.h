// SPDX-License-Identifier: MIT
#pragma once

#include <string>
#include <vector>

#include "fake/fake_dialogs.h"
#include "fake/fake_input.h"
#include "fake/fake_windows.h"

namespace fake {

// The user's hand on the mouse: moves the pointer across the screen and
// delivers each event to the view the toolkit would give it to.
//
// - A move goes to the visible view on top under the pointer; while a
//   button pressed on a view is held, that view gets every move and the
//   release, wherever the pointer is (coordinates then may lie outside it).
// - A press over no view (the desktop) reaches nothing.
// - A press whose handler opens a modal dialog or menu leaves the button
//   to that dialog: the dialog ended with the button up, so the release
//   reaches nobody.
// - A press whose handler begins a window drag hands the pointer to the
//   window manager: moves with the button held move the window (and the
//   pointer) by the same amount, and the release ends the drag.
// - After the process has ended nothing is delivered.
// Each helper returns whether a view received the event.
class FakeMouse {
 public:
  FakeMouse(FakeWindowSystem& windows, FakeInput& input, const FakeDialogs* dialogs = nullptr);

  bool MoveTo(int x, int y);
  bool MoveBy(int dx, int dy);
  bool Press(int button = platform::kButtonLeft);
  bool Release(int button = platform::kButtonLeft);
  bool Click(int button = platform::kButtonLeft);
  // Drops files at the pointer on the view under it, if that view takes
  // drops.
  bool DropFiles(const std::vector<std::string>& files);

  int buttons() const { return buttons_; }
  platform::Point position() const { return input_.pointer(); }
  // The view holding the pointer while a button is held, or null.
  FakeSurfaceView* capture() const { return windows_.capture_; }

 private:
  bool Halted() const { return windows_.clock().halted(); }

  FakeWindowSystem& windows_;
  FakeInput& input_;
  const FakeDialogs* dialogs_;
  int buttons_ = 0;
};

}  // namespace fake
