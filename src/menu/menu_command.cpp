#include "menu/menu_command.h"

#include "menu/menu_host.h"

namespace menu {

void MenuCommand(MenuHost& host, std::int16_t item) {
  switch (item) {
    case 0:
    case 1:
    case 2:
      // The group already shown: no sound, no redraw.
      if (item == host.CurrentGroup()) return;
      host.SwitchToGroup(item);
      return;
    case 3:
      host.ToggleSelectThree();
      return;
    case 4:
      // At the menu's right edge, just below the bar.
      host.ShowSkinChooser(true);
      return;
    case 5:
      host.ShowAboutWindow();
      return;
    case 6:
      host.ShowTodayFortune();
      return;
    case 7:
      // Ends the process: nothing of the menu may run after it.
      host.Unload();
      return;
    default:
      return;
  }
}

}  // namespace menu
