#include "message/tabs.h"

#include <cmath>

#include "app/launcher.h"
#include "bar/form1.h"
#include "menu/menu_drawing.h"
#include "message/frmmsg.h"
#include "message/selfrm.h"

namespace message {

namespace {
constexpr int kTabs = 3;
constexpr int kSelectThreeLabel = 3;
}  // namespace

int TabLeft(app::Launcher& app, int i) {
  return app.os.screen.WidthTwips() / 4 + i * app.Tab(i).window->Width();
}

int TabTop(const app::Launcher& app, int i) {
  return i == app.form1->CurrentGroup() ? app.form1->window->Height() : 0;
}

int ColorComponent(double r) {
  const double scaled = 255 * r;
  const double below = std::floor(scaled);
  const double fraction = scaled - below;
  int value = static_cast<int>(below);
  if (fraction > 0.5 || (fraction == 0.5 && value % 2 != 0)) ++value;
  return value;
}

void ToggleSelectThree(app::Launcher& app) {
  app.selectThreeMode = !app.selectThreeMode;
  app.menu.menuLabels[kSelectThreeLabel] = menu::SelectThreeLabel(app.selectThreeMode);

  platform::Window& messageWindow = *app.MessageWindow().window;
  if (app.selectThreeMode) {
    messageWindow.Hide();
  } else {
    messageWindow.Show();
  }

  for (int i = 0; i < kTabs; ++i) {
    selfrm& tab = app.Tab(i);
    if (app.selectThreeMode) {
      tab.window->Show();
    } else {
      tab.window->Hide();
    }
    // Laid out and recoloured also when the mode goes off, unseen then.
    tab.window->Move(TabLeft(app, i), TabTop(app, i));
    const int red = ColorComponent(app.rnd.Next());
    const int green = ColorComponent(app.rnd.Next());
    const int blue = ColorComponent(app.rnd.Next());
    tab.Picstring.SetBackColor(platform::Rgb(red, green, blue));
    DrawTabs(app);
  }

  // The bar comes back above the tabs waiting at the top edge.
  app.form1->window->SetTopmost(1);
}

void DrawTabs(app::Launcher& app) {
  for (int i = 0; i < kTabs; ++i) {
    selfrm& tab = app.Tab(i);
    tab.Picstring.Cls();
    tab.Picstring.SetCurrentX(0);
    tab.Picstring.SetCurrentY(0);
    app.os.text.Print(tab.Picstring, app.menu.menuLabels[static_cast<std::size_t>(i)]);
    tab.PicstringView->Refresh();
    if (app.selectThreeMode) tab.window->Move(tab.window->Left(), TabTop(app, i));
  }
}

}  // namespace message
