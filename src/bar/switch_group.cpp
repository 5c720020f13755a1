#include "bar/switch_group.h"

#include "app/launcher.h"
#include "bar/group_images.h"
#include "bar/slot_table.h"
#include "menu/frmpopup.h"
#include "menu/menu_drawing.h"
#include "message/tabs.h"

namespace bar {

namespace {

std::string PlainGroupLabel(int g) {
  return "グループ" + std::to_string(g + 1);
}

void RedrawGroupRows(app::Launcher& app, menu::frmpopup& popup) {
  for (int r = 0; r < kGroups; ++r) {
    menu::ClearMenuRow(popup, r);
    menu::PrintMenuRow(popup, r, app.menu.menuLabels[static_cast<std::size_t>(r)],
                       platform::kBlack);
  }
}

}  // namespace

std::string CurrentGroupLabel(int g) {
  return PlainGroupLabel(g) + "表示中";
}

void SwitchGroup(app::Launcher& app, SwitchOrigin origin) {
  auto& labels = app.menu.menuLabels;
  const int g = app.bar.currentGroup;
  menu::frmpopup& popup = app.MenuWindow();

  if (origin == SwitchOrigin::Menu) {
    // The rows keep their plain labels until the menu draws them again;
    // the chosen one is redrawn by the menu right after the command.
    for (int r = 0; r < kGroups; ++r) labels[static_cast<std::size_t>(r)] = PlainGroupLabel(r);
    RedrawGroupRows(app, popup);
    labels[static_cast<std::size_t>(g)] = CurrentGroupLabel(g);
    message::DrawTabs(app);
    menu::DrawMenuBorder(popup);
    app.os.sound.Play(app.DataFile("noroi.wav"), platform::SoundMode::Background);
  } else {
    // The first group's label takes a full-width digit on this path.
    labels[0] = "グループ１";
    labels[1] = PlainGroupLabel(1);
    labels[2] = PlainGroupLabel(2);
    labels[static_cast<std::size_t>(g)] = CurrentGroupLabel(g);
    RedrawGroupRows(app, popup);
    message::DrawTabs(app);
    popup.picmenuView->Refresh();
  }

  ShowCurrentGroup(app);
}

}  // namespace bar
