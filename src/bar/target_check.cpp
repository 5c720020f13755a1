// SPDX-License-Identifier: MIT
// Slots whose target is gone: looked at when a group is drawn, when the
// bar comes down and when one is clicked, never on a timer, and marked on
// Picbar only.
#include <algorithm>

#include "bar/bar.h"
#include "bar/bar_host.h"
#include "bar/missing_mark.h"
#include "bar/slot_table.h"
#include "platform/dialogs.h"
#include "platform/translation.h"

namespace bar {

void Bar::MarkIfMissing(int s) {
  if (TargetMissing(s) && slotX(s) < Picbar_.Width()) DrawMissingMark(Picbar_, slotX(s));
}

void Bar::CheckTargets() {
  // The slots a group image draws; wide screens have positions past them.
  const int last = std::min(lastDrawnSlot(window_->Width()), kLastSlot);
  std::vector<int> slots;
  for (int s = 0; s <= last; ++s) slots.push_back(s);
  CheckSlots(slots);
}

void Bar::CheckSlots(const std::vector<int>& slots) {
  std::vector<int> filled;
  std::vector<std::string> paths;
  for (int s : slots) {
    if (!IsSlot(s) || SlotPath(s).empty()) continue;
    filled.push_back(s);
    paths.push_back(SlotPath(s));
  }
  const std::vector<bool> gone =
      paths.empty() ? std::vector<bool>{} : os_.shell.MissingTargets(paths);
  bool changed = false;
  for (int s : slots) {
    if (!IsSlot(s)) continue;
    const auto it = std::find(filled.begin(), filled.end(), s);
    const std::size_t i = static_cast<std::size_t>(it - filled.begin());
    const bool missing = it != filled.end() && i < gone.size() && gone[i];
    if (missing == TargetMissing(s)) continue;
    missing_.set(static_cast<std::size_t>(s), missing);
    changed = true;
    if (missing) {
      MarkIfMissing(s);
    } else if (s == state_.highlightSlot) {
      // The slot the pointer was last on keeps its hover look.
      DrawHoverLook(s);
    } else {
      DrawNormalLook(s);
    }
  }
  if (!changed) return;
  PicbarView_->Refresh();
  DescribeToScreenReaders();
}

bool Bar::TellIfMissing(int s) {
  // It may have come back, or gone, since the bar was drawn.
  CheckSlots({s});
  if (!TargetMissing(s)) return false;
  os_.dialogs.MessageBox(platform::Tr("次の項目が見つからないため、開けません。\n%1", SlotPath(s)),
                         platform::Tr("開けません"), platform::MessageButtons::Ok);
  return true;
}

}  // namespace bar
