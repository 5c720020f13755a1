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

std::vector<MenuItem> MojiItems() {
  return {
      // The skin chooser and the settings window show where they stand.
      {"M_skin", "Skinchange", [](app::Launcher& app) { app.ShowSkinChooser(false); }},
      {"M_about", "about", [](app::Launcher& app) { app.ShowAboutWindow(); }},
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
