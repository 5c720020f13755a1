// SPDX-License-Identifier: MIT
// Select-three mode: the group tabs stand in for the message window. It
// touches the menu's label, the message window, the tabs and the bar.
#include "app/launcher.h"
#include "bar/bar.h"
#include "menu/menu_drawing.h"
#include "message/group_tab.h"
#include "message/message_window.h"
#include "message/tabs.h"

namespace app {

namespace {}  // namespace

void Launcher::ToggleSelectThree() {
  selectThreeMode_ = !selectThreeMode_;
  menu_.menuLabels[menu::LabelOf(menu::MenuRow::SelectThree)] =
      menu::SelectThreeLabel(selectThreeMode_);

  message::MessageWindow& messageWindow = MessageWindow();
  if (selectThreeMode_) {
    messageWindow.Hide();
  } else {
    messageWindow.Show();
  }

  for (int i = 0; i < message::kTabs; ++i) {
    message::GroupTab& tab = Tab(i);
    if (selectThreeMode_) {
      tab.Show();
    } else {
      tab.Hide();
    }
    // Laid out and recoloured also when the mode goes off, unseen then.
    tab.MoveTo(message::TabLeft(os_.screen.WidthTwips(), tab.Window().Width(), i),
               message::TabTop(i, form1_->CurrentGroup(), form1_->Window().Height()));
    const int red = message::ColorComponent(rnd_.Next());
    const int green = message::ColorComponent(rnd_.Next());
    const int blue = message::ColorComponent(rnd_.Next());
    tab.SetBackColor(platform::Rgb(red, green, blue));
    DrawTabs();
  }

  // The bar comes back above the tabs waiting at the top edge.
  form1_->BringToFront();
}

void Launcher::DrawTabs() {
  for (int i = 0; i < message::kTabs; ++i) {
    message::GroupTab& tab = Tab(i);
    tab.ShowLabel(menu_.menuLabels[static_cast<std::size_t>(i)]);
    if (selectThreeMode_)
      tab.SetTop(message::TabTop(i, form1_->CurrentGroup(), form1_->Window().Height()));
  }
}

}  // namespace app
