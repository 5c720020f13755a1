// SPDX-License-Identifier: MIT
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "platform/dialogs.h"

namespace bar {

class Bar;

// The never-shown window that hosts the two context menus: the bar's
// popup_M and the message window's m_moji. Each menu's items and commands
// live with the window that opens it.
class ContextMenus {
 public:
  // The load handler: shows Bar, which is already visible by then.
  ContextMenus(platform::Dialogs& dialogs, Bar& form1);

  // Opens a menu at the pointer and waits until it has closed: the index
  // of the chosen item, or nothing.
  std::optional<int> Popup(const std::vector<std::string>& items);

 private:
  platform::Dialogs& dialogs_;
};

}  // namespace bar
