#include "menu/menu_command.h"

#include "app/launcher.h"
#include "app/switch_group.h"
#include "bar/form1.h"
#include "fortune/today_fortune.h"
#include "app/select_three.h"

namespace menu {

void MenuCommand(app::Launcher& app, std::int16_t item) {
  switch (item) {
    case 0:
    case 1:
    case 2:
      // The group already shown: no sound, no redraw.
      if (item == app.form1->CurrentGroup()) return;
      app.form1->SetCurrentGroup(item);
      app::SwitchGroup(app, app::SwitchOrigin::Menu);
      return;
    case 3:
      app::ToggleSelectThree(app);
      return;
    case 4:
      // At the menu's right edge, just below the bar.
      app.ShowSkinChooser(true);
      return;
    case 5:
      app.ShowAboutWindow();
      return;
    case 6:
      fortune::ShowTodayFortune(app);
      return;
    case 7:
      // Ends the process: nothing of the menu may run after it.
      app.Unload();
      return;
    default:
      return;
  }
}

}  // namespace menu
