#include "menu/menu_command.h"

namespace menu {

void MenuCommand(app::Launcher& app, std::int16_t item) {
  // FIXME: the eight commands (group switches, select-three, skins,
  // settings, fortune, end) are not built yet; every row does nothing.
  (void)app;
  (void)item;
}

}  // namespace menu
