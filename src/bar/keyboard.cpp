// SPDX-License-Identifier: MIT
// The bar's keys: the selection moves, opens, and registers.
#include <algorithm>

#include "bar/bar.h"
#include "bar/bar_host.h"
#include "bar/slot_table.h"
#include "platform/input.h"

namespace bar {

void Bar::KeyDown(int virtualKey) {
  BarState& b = state_;
  // No black fill over the bar comes first: the steps below redraw only the
  // old and the new selection, and every other slot, and through the next
  // edit's capture the group image, would stay black.
  const int s = b.highlightSlot;
  platform::Input& input = os_.input;
  if ((input.KeyState(platform::kKeyShift) & input.KeyState(platform::kKeyEnter) & 0x80) != 0) {
    RegisterSlot(s);
    return;
  }
  int t = 0;
  switch (virtualKey) {
    case platform::kKeyLeft:
      t = b.highlightSlot - 1;
      break;
    case platform::kKeyRight:
      t = b.highlightSlot + 1;
      break;
    case platform::kKeyEnter:
      // With no selection there is no slot to open, and no reason to move
      // the selection to the bar's far end.
      if (!IsSlot(s)) return;
      LaunchSlot(s);
      host_.EndKeyboardVisit();
      t = s;
      break;
    case platform::kKeyEscape:
      host_.EndKeyboardVisit();
      return;
    default:
      return;
  }
  if (t < 0) return;
  // On screens wide enough for more, the table's last slot is the end.
  const int last = std::min(lastKeyboardSlot(Picbar_.Width()), kLastSlot);
  if (last < 0) return;
  if (t > last) t = last;
  DrawNormalLook(b.highlightSlot);
  TintSlot(t);
  b.highlightSlot = static_cast<std::int16_t>(t);
  PicbarView_->Refresh();
  SelectForScreenReaders(t);
}

void Bar::TakeKeys() {
  BarState& b = state_;
  const int last = std::min(lastKeyboardSlot(Picbar_.Width()), kLastSlot);
  if (last >= 0) {
    int t = 0;
    for (int s = 0; s <= last; ++s) {
      if (!SlotPath(s).empty()) {
        t = s;
        break;
      }
    }
    DrawNormalLook(b.highlightSlot);
    TintSlot(t);
    b.highlightSlot = static_cast<std::int16_t>(t);
    PicbarView_->Refresh();
  }
  window_->TakeFocus();
  SelectForScreenReaders(b.highlightSlot);
}

}  // namespace bar
