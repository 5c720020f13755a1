// SPDX-License-Identifier: MIT
#pragma once

#include <string>

#include "platform/color.h"

namespace menu {

class MenuWindow;

// Row r of the menu covers y 32 r .. 32 r + 31; its label starts at
// (36, 32 r + 10). Rows past kMenuRows lie below the surface and are
// ignored.
void PrintMenuRow(MenuWindow& menu, int row, const std::string& text, platform::Color color);
void ClearMenuRow(MenuWindow& menu, int row);
// The two-pixel border on the right and bottom edges.
void DrawMenuBorder(MenuWindow& menu);

// The row under a pointer at y on picmenu.
int MenuRowAt(double y);

// The labels of group g (0 up to kGroups - 1): "グループ" g + 1, and while it is shown
// "グループ" g + 1 "表示中".
std::string PlainGroupLabel(int g);
std::string CurrentGroupLabel(int g);

// Label 3 for the current mode.
std::string SelectThreeLabel(bool selectThreeMode);

}  // namespace menu
