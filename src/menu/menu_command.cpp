#include "menu/menu_command.h"

#include "storage/about.h"
#include "storage/frmoption.h"

namespace menu {

void MenuCommand(app::Launcher& app, std::int16_t item) {
  switch (item) {
    case 4:
      // At the menu's right edge, just below the bar.
      storage::ShowSkinChooser(app, true);
      return;
    case 5:
      storage::ShowAboutWindow(app);
      return;
    default:
      // FIXME: the group switches, select-three, the fortune and the end
      // are not built yet; their rows do nothing.
      return;
  }
}

}  // namespace menu
