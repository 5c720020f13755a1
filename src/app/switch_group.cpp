// SPDX-License-Identifier: MIT
// A group switch touches every window that shows the groups: the menu's
// labels and rows, the tabs and the bar.
#include "app/switch_group.h"

#include "app/launcher.h"
#include "bar/bar.h"
#include "menu/menu_drawing.h"
#include "menu/menu_window.h"
#include "platform/translation.h"

namespace app {

namespace {

void RedrawGroupRows(const menu::MenuState& state, menu::MenuWindow& popup) {
  for (int r = 0; r < bar::kGroups; ++r) {
    menu::ClearMenuRow(popup, r);
    menu::PrintMenuRow(popup, r, state.menuLabels[static_cast<std::size_t>(r)], platform::kBlack);
  }
}

}  // namespace

void Launcher::SwitchGroup(SwitchOrigin origin) {
  auto& labels = menu_.menuLabels;
  const int g = form1_->CurrentGroup();
  menu::MenuWindow& popup = MenuWindow();

  if (origin == SwitchOrigin::Menu) {
    // The rows keep their plain labels until the menu draws them again;
    // the chosen one is redrawn by the menu right after the command.
    for (int r = 0; r < bar::kGroups; ++r)
      labels[static_cast<std::size_t>(r)] = menu::PlainGroupLabel(r);
    RedrawGroupRows(menu_, popup);
    labels[static_cast<std::size_t>(g)] = menu::CurrentGroupLabel(g);
    DrawTabs();
    menu::DrawMenuBorder(popup);
    os_.sound.Play(DataFile("noroi.wav"), platform::SoundMode::Background);
  } else {
    // The first group's label takes a full-width digit on this path.
    labels[0] = platform::Tr("グループ１");
    for (int r = 1; r < bar::kGroups; ++r)
      labels[static_cast<std::size_t>(r)] = menu::PlainGroupLabel(r);
    labels[static_cast<std::size_t>(g)] = menu::CurrentGroupLabel(g);
    RedrawGroupRows(menu_, popup);
    DrawTabs();
    popup.RefreshRows();
  }

  form1_->ShowCurrentGroup();
}

}  // namespace app
