#pragma once

#include <array>
#include <cstdint>
#include <string>

namespace menu {

constexpr int kMenuLabels = 16;
constexpr int kMenuRows = 8;
constexpr std::int16_t kNoHotRow = 12;

// The drop-down menu's shared label table and its pointer tracking. The
// tab windows print labels 0..2, so the table lives beside the windows,
// not inside the menu window.
struct MenuState {
  std::array<std::string, kMenuLabels> menuLabels;
  std::int16_t menuHotRow = kNoHotRow;
  std::int16_t menuPressedRow = 0;
};

}  // namespace menu
