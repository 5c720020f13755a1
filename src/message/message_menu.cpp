#include "message/message_menu.h"

#include <functional>
#include <string>
#include <vector>

#include "app/launcher.h"
#include "bar/form2.h"

namespace message {

namespace {

struct MenuItem {
  const char* name;
  const char* label;
  std::function<void(app::Launcher&)> command;
};

// FIXME: M_skin "Skinchange" and M_about "about" come before "終了" once
// the skin chooser and the settings window exist.
std::vector<MenuItem> MojiItems() {
  return {
      // Closing Form1 ends the program through its unload handler.
      {"m_end2", "終了", [](app::Launcher& app) { app.Unload(); }},
  };
}

}  // namespace

void OpenMessageMenu(app::Launcher& app) {
  const std::vector<MenuItem> items = MojiItems();
  std::vector<std::string> labels;
  labels.reserve(items.size());
  for (const MenuItem& item : items) labels.emplace_back(item.label);
  const std::optional<int> chosen = app.ContextMenus().Popup(labels);
  if (!chosen || *chosen < 0 || *chosen >= static_cast<int>(items.size())) return;
  items[static_cast<std::size_t>(*chosen)].command(app);
}

}  // namespace message
