// A group switch touches every window that shows the groups: the menu's
// labels and rows, the tabs and the bar.
#include "app/switch_group.h"

#include "app/launcher.h"
#include "app/select_three.h"
#include "bar/bar.h"
#include "menu/menu_drawing.h"
#include "menu/menu_window.h"

namespace app {

namespace {

void RedrawGroupRows(Launcher& app, menu::MenuWindow& popup) {
  for (int r = 0; r < bar::kGroups; ++r) {
    menu::ClearMenuRow(popup, r);
    menu::PrintMenuRow(popup, r, app.menu.menuLabels[static_cast<std::size_t>(r)],
                       platform::kBlack);
  }
}

}  // namespace

void SwitchGroup(Launcher& app, SwitchOrigin origin) {
  auto& labels = app.menu.menuLabels;
  const int g = app.form1->CurrentGroup();
  menu::MenuWindow& popup = app.MenuWindow();

  if (origin == SwitchOrigin::Menu) {
    // The rows keep their plain labels until the menu draws them again;
    // the chosen one is redrawn by the menu right after the command.
    for (int r = 0; r < bar::kGroups; ++r)
      labels[static_cast<std::size_t>(r)] = menu::PlainGroupLabel(r);
    RedrawGroupRows(app, popup);
    labels[static_cast<std::size_t>(g)] = menu::CurrentGroupLabel(g);
    DrawTabs(app);
    menu::DrawMenuBorder(popup);
    app.os.sound.Play(app.DataFile("noroi.wav"), platform::SoundMode::Background);
  } else {
    // The first group's label takes a full-width digit on this path.
    labels[0] = "グループ１";
    for (int r = 1; r < bar::kGroups; ++r)
      labels[static_cast<std::size_t>(r)] = menu::PlainGroupLabel(r);
    labels[static_cast<std::size_t>(g)] = menu::CurrentGroupLabel(g);
    RedrawGroupRows(app, popup);
    DrawTabs(app);
    popup.picmenuView->Refresh();
  }

  app.form1->ShowCurrentGroup();
}

}  // namespace app
