#include "bar/form2.h"

#include "app/launcher.h"
#include "bar/form1.h"

namespace bar {

Form2::Form2(app::Launcher& app) : app_(app) {
  app_.form1->window->Show();
}

std::optional<int> Form2::Popup(const std::vector<std::string>& items) {
  return app_.os.dialogs.PopupMenu(items);
}

}  // namespace bar
