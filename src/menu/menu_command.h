#pragma once

#include <cstdint>

namespace app {
class Launcher;
}

namespace menu {

// Carries out the menu row on which a button was pressed and released:
// the three groups, select-three mode, the skin chooser, the settings and
// about window, today's fortune and the end. Other rows do nothing. No
// command hides the menu.
void MenuCommand(app::Launcher& app, std::int16_t item);

}  // namespace menu
