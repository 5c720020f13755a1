// SPDX-License-Identifier: MIT
#pragma once

#include <string>
#include <vector>

namespace bar {

// The captions of the bar's context menu popup_M, top to bottom. Its
// commands: "登録削除" deletes contextSlot, "登録変更" registers into it,
// "Skinchange" shows the skin chooser, "about" the settings and about
// window, "終了" closes Bar (Bar::OpenBarMenu).
std::vector<std::string> BarMenuItems();

}  // namespace bar
