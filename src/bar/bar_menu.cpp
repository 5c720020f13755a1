#include "bar/bar_menu.h"

#include <array>
#include <optional>

#include "app/launcher.h"
#include "bar/form2.h"
#include "bar/slot_editing.h"

namespace bar {

namespace {

struct BarMenuItem {
  const char* caption;
  void (*command)(app::Launcher& app);
};

void M_del(app::Launcher& app) {
  DeleteSlot(app);
}

void m_henko(app::Launcher& app) {
  RegisterSlot(app, app.bar.contextSlot);
}

// The skin chooser and the settings window show where they stand.
void M_skins(app::Launcher& app) {
  app.ShowSkinChooser(false);
}

void M_abot(app::Launcher& app) {
  app.ShowAboutWindow();
}

// Closing Form1 is its unload handler, which ends the program.
void m_end(app::Launcher& app) {
  app.Unload();
}

constexpr std::array<BarMenuItem, 5> kPopupM{{
    {"登録削除", M_del},
    {"登録変更", m_henko},
    {"Skinchange", M_skins},
    {"about", M_abot},
    {"終了", m_end},
}};

}  // namespace

std::vector<std::string> BarMenuItems() {
  std::vector<std::string> captions;
  for (const BarMenuItem& item : kPopupM) captions.emplace_back(item.caption);
  return captions;
}

void OpenBarMenu(app::Launcher& app) {
  const std::optional<int> chosen = app.ContextMenus().Popup(BarMenuItems());
  if (!chosen || *chosen < 0 || *chosen >= static_cast<int>(kPopupM.size())) return;
  kPopupM[static_cast<std::size_t>(*chosen)].command(app);
}

}  // namespace bar
