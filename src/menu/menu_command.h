// SPDX-License-Identifier: MIT
#pragma once

#include <cstdint>

namespace menu {

class MenuHost;

// The command of a menu row on which a press and its release both
// happened; rows past the last (MenuRow::Quit) do nothing.
void MenuCommand(MenuHost& host, std::int16_t item);

}  // namespace menu
