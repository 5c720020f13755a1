#pragma once

#include <cstdint>

namespace menu {

class MenuHost;

// The command of a menu row on which a press and its release both
// happened; rows other than 0..7 do nothing.
void MenuCommand(MenuHost& host, std::int16_t item);

}  // namespace menu
