// Select-three mode: the group tabs stand in for the message window. It
// touches the menu's label, the message window, the tabs and the bar.
#include "app/select_three.h"

#include "app/launcher.h"
#include "bar/bar.h"
#include "menu/menu_drawing.h"
#include "message/group_tab.h"
#include "message/message_window.h"
#include "message/tabs.h"

namespace app {

namespace {

int TabLeft(Launcher& app, int i) {
  return message::TabLeft(app.os.screen.WidthTwips(), app.Tab(i).window->Width(), i);
}

int TabTop(const Launcher& app, int i) {
  return message::TabTop(i, app.form1->CurrentGroup(), app.form1->window->Height());
}

}  // namespace

void ToggleSelectThree(Launcher& app) {
  app.selectThreeMode = !app.selectThreeMode;
  app.menu.menuLabels[menu::LabelOf(menu::MenuRow::SelectThree)] =
      menu::SelectThreeLabel(app.selectThreeMode);

  platform::Window& messageWindow = *app.MessageWindow().window;
  if (app.selectThreeMode) {
    messageWindow.Hide();
  } else {
    messageWindow.Show();
  }

  for (int i = 0; i < message::kTabs; ++i) {
    message::GroupTab& tab = app.Tab(i);
    if (app.selectThreeMode) {
      tab.window->Show();
    } else {
      tab.window->Hide();
    }
    // Laid out and recoloured also when the mode goes off, unseen then.
    tab.window->Move(TabLeft(app, i), TabTop(app, i));
    const int red = message::ColorComponent(app.rnd.Next());
    const int green = message::ColorComponent(app.rnd.Next());
    const int blue = message::ColorComponent(app.rnd.Next());
    tab.Picstring.SetBackColor(platform::Rgb(red, green, blue));
    DrawTabs(app);
  }

  // The bar comes back above the tabs waiting at the top edge.
  app.form1->window->SetTopmost(1);
}

void DrawTabs(Launcher& app) {
  for (int i = 0; i < message::kTabs; ++i) {
    message::GroupTab& tab = app.Tab(i);
    tab.ShowLabel(app.menu.menuLabels[static_cast<std::size_t>(i)]);
    if (app.selectThreeMode) tab.window->Move(tab.window->Left(), TabTop(app, i));
  }
}

}  // namespace app
