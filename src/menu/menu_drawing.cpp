// SPDX-License-Identifier: MIT
#include "menu/menu_drawing.h"

#include <cmath>

#include "menu/menu_window.h"
#include "platform/translation.h"

namespace menu {

namespace {
constexpr int kRowHeight = kMenuRowHeight;
constexpr int kLabelX = 36;
constexpr int kLabelDy = 10;
// One past the last row: the quirk of the row drawn just below the surface
// is kept, and clipped away.
constexpr int kLastDrawnRow = kMenuRows;
}  // namespace

void PrintMenuRow(MenuWindow& menu, int row, const std::string& text, platform::Color color) {
  if (row > kLastDrawnRow) return;
  menu.Print(kLabelX, row * kRowHeight + kLabelDy, color, text);
}

void ClearMenuRow(MenuWindow& menu, int row) {
  if (row > kLastDrawnRow) return;
  menu.PaintRow(row, menu.picbgc());
}

void DrawMenuBorder(MenuWindow& menu) {
  const int w = menu.picmenu().Width();
  const int h = menu.picmenu().Height();
  const platform::Color grey = platform::Rgb(150, 150, 150);
  menu.Line(w - 1, 0, w - 1, h - 1, platform::kBlack);
  menu.Line(0, h - 1, w - 1, h - 1, platform::kBlack);
  menu.Line(w - 2, 0, w - 2, h - 2, grey);
  menu.Line(0, h - 2, w - 2, h - 2, grey);
}

// The height is rounded before the division: 31.4 becomes 31 and row 0, 31.6 becomes 32 and row 1.
int MenuRowAt(double y) {
  // Truncation toward zero: a pointer 1 to 31 px above the surface is row 0.
  return static_cast<int>(std::nearbyint(y)) / kRowHeight;
}

std::string PlainGroupLabel(int g) {
  return platform::Tr("グループ%1", std::to_string(g + 1));
}

std::string CurrentGroupLabel(int g) {
  return platform::Tr("グループ%1表示中", std::to_string(g + 1));
}

std::string SelectThreeLabel(bool selectThreeMode) {
  return selectThreeMode ? platform::Tr("セレクトThreeＯＮ！！")
                         : platform::Tr("セレクトThreeOFF・・・");
}

}  // namespace menu
