#include "bar/context_menus.h"

namespace bar {

ContextMenus::ContextMenus(platform::Dialogs& dialogs, platform::Window& form1)
    : dialogs_(dialogs) {
  form1.Show();
}

std::optional<int> ContextMenus::Popup(const std::vector<std::string>& items) {
  return dialogs_.PopupMenu(items);
}

}  // namespace bar
