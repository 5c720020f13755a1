/*
 * Shows the bar window once, then forwards menu requests to the platform's dialogs.
 */
#include "bar/form2.h"

namespace bar {

Form2::Form2(platform::Dialogs& dialogs, platform::Window& form1) : dialogs_(dialogs) {
  form1.Show();
}

std::optional<int> Form2::Popup(const std::vector<std::string>& items) {
  return dialogs_.PopupMenu(items);
}

}  // namespace bar
