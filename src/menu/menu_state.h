// SPDX-License-Identifier: MIT
#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "storage/slot_paths.h"

namespace menu {

// The drop-down menu's rows, top to bottom: one for each group, then the
// commands. A row's number is its label's place in the table.
enum class MenuRow : int {
  FirstGroup = 0,
  SelectThree = storage::kGroups,
  SkinChange,
  About,
  Fortune,
  Quit,
};
constexpr int kMenuRows = static_cast<int>(MenuRow::Quit) + 1;
constexpr std::size_t LabelOf(MenuRow row) {
  return static_cast<std::size_t>(row);
}
constexpr std::size_t GroupLabel(int g) {
  return static_cast<std::size_t>(g);
}

constexpr int kMenuLabels = 16;
static_assert(kMenuRows <= kMenuLabels, "every row has its label in the table");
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
