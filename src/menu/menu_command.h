#pragma once

#include <cstdint>

namespace app {
class Launcher;
}

namespace menu {

// The command of a menu row on which a press and its release both
// happened; rows other than 0..7 do nothing.
void MenuCommand(app::Launcher& app, std::int16_t item);

}  // namespace menu
