// m_moji, the message window's context menu: its captions and their
// commands, in the same shape as the bar's popup_M.
#include <array>
#include <optional>
#include <string>
#include <vector>

#include "app/launcher.h"
#include "message/message_menu.h"

namespace message {

namespace {

struct MojiMenuItem {
  const char* caption;
  void (*command)(app::Launcher& app);
};

constexpr std::array<MojiMenuItem, 3> kMMoji{{
    // The skin chooser and the settings window show where they stand.
    {"Skinchange", [](app::Launcher& app) { app.ShowSkinChooser(false); }},
    {"about", [](app::Launcher& app) { app.ShowAboutWindow(); }},
    // Closing Form1 ends the program through its unload handler.
    {"終了", [](app::Launcher& app) { app.Unload(); }},
}};

}  // namespace

void OpenMessageMenu(app::Launcher& app) {
  std::vector<std::string> captions;
  for (const MojiMenuItem& item : kMMoji) captions.emplace_back(item.caption);
  const std::optional<int> chosen = app.OpenContextMenu(captions);
  if (!chosen || *chosen < 0 || *chosen >= static_cast<int>(kMMoji.size())) return;
  kMMoji[static_cast<std::size_t>(*chosen)].command(app);
}

}  // namespace message
