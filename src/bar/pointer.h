// SPDX-License-Identifier: MIT
#pragma once

namespace bar {

// What the press now in progress on the bar has done. pressedSlot and
// dragTargetSlot keep the values of earlier presses and drags; only a slot
// pressed and a target marked within the same press may be swapped.
struct PointerGesture {
  bool pressed = false;       // a left or middle press went down on a slot
  bool targetMarked = false;  // a move with that button held reached another slot
};

}  // namespace bar
