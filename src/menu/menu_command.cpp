// SPDX-License-Identifier: MIT
#include "menu/menu_command.h"

#include "menu/menu_host.h"
#include "menu/menu_state.h"

namespace menu {

void MenuCommand(MenuHost& host, std::int16_t item) {
  if (item >= 0 && item < storage::kGroups) {
    // The group already shown: no sound, no redraw.
    if (item == host.CurrentGroup()) return;
    host.SwitchToGroup(item);
    return;
  }
  switch (static_cast<MenuRow>(item)) {
    case MenuRow::SelectThree:
      host.ToggleSelectThree();
      return;
    case MenuRow::SkinChange:
      // At the menu's right edge, just below the bar.
      host.ShowSkinChooser(true);
      return;
    case MenuRow::About:
      host.ShowAboutWindow();
      return;
    case MenuRow::Fortune:
      host.ShowTodayFortune();
      return;
    case MenuRow::Quit:
      // Ends the process: nothing of the menu may run after it.
      host.Unload();
      return;
    default:
      return;
  }
}

}  // namespace menu
