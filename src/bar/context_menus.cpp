// SPDX-License-Identifier: MIT
#include "bar/context_menus.h"

#include "bar/bar.h"

namespace bar {

ContextMenus::ContextMenus(platform::Dialogs& dialogs, Bar& form1) : dialogs_(dialogs) {
  form1.Show();
}

std::optional<int> ContextMenus::Popup(const std::vector<std::string>& items) {
  return dialogs_.PopupMenu(items);
}

}  // namespace bar
