// SPDX-License-Identifier: MIT
// What a screen reader is told of the bar: a tool bar whose buttons are the
// logo and the slots shown, each named by what it opens.
#include <algorithm>
#include <string>

#include "bar/bar.h"
#include "bar/bar_host.h"
#include "bar/slot_table.h"
#include "platform/translation.h"

namespace bar {

namespace {

std::string GroupName(int g) {
  return platform::Tr("グループ%1", std::to_string(g + 1));
}

}  // namespace

int AccessibleItemOfSlot(int s) {
  return kLogoItem + 1 + s;
}

void Bar::DescribeToScreenReaders() {
  const int g = state_.currentGroup;
  const std::string group = GroupName(g);
  platform::AccessibleView view;
  view.role = platform::AccessibleRole::ToolBar;
  // The product's name, as the bar window's title gives it.
  view.name = "Mendle Launch";
  view.description = group;
  const int width = Picbar_.Width();
  platform::AccessibleItem logo;
  logo.role = platform::AccessibleRole::Button;
  logo.name = platform::Tr("メニュー");
  logo.area = {0, 0, std::min(kLogoWidth, width), kBarHeight};
  view.items.push_back(logo);
  // Every slot the user can see, a part of one at the bar's end included:
  // it can be clicked.
  for (int s = 0; s <= kLastSlot && slotX(s) < width; ++s) {
    const std::string& path = SlotPath(s);
    platform::AccessibleItem slot;
    slot.role = platform::AccessibleRole::Button;
    // The name the message window's hint gives it.
    slot.name = path.empty() ? platform::Tr("空き") : storage::FileNamePart(path);
    slot.description = TargetMissing(s) ? platform::Tr("%1、見つかりません", group) : group;
    slot.area = {slotX(s), 0, std::min(kSlotSize, width - slotX(s)), kBarHeight};
    view.items.push_back(slot);
  }
  if (view == described_) return;
  described_ = view;
  PicbarView_->SetAccessible(view);
}

void Bar::SelectForScreenReaders(int s) {
  PicbarView_->SetAccessibleFocus(IsSlot(s) ? AccessibleItemOfSlot(s) : -1);
}

void Bar::AccessibleAction(int item) {
  if (item == kLogoItem) {
    host_.OpenMainMenu();
    return;
  }
  const int s = item - AccessibleItemOfSlot(0);
  if (!IsSlot(s) || slotX(s) >= Picbar_.Width()) return;
  // As Enter opens the selection; a keyboard visit ends with it too, and
  // so does a reader's.
  LaunchSlot(s);
  host_.EndKeyboardVisit();
  host_.EndReaderVisit();
}

void Bar::FocusLost() {
  host_.DropKeyboardVisit();
}

}  // namespace bar
