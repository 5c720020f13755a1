#include "autohide/poll.h"

#include "app/launcher.h"
#include "app/switch_group.h"
#include "autohide/poll_sleep.h"
#include "autohide/slide.h"
#include "autohide/slide_state.h"
#include "bar/form1.h"
#include "bar/slot_table.h"
#include "menu/frmpopup.h"
#include "message/frmmsg.h"
#include "message/selfrm.h"

namespace autohide {

using platform::kTwipsPerPixel;

namespace {

constexpr int kMenuColumns = 64;  // x <= 64: the logo and slot 0's first column

}  // namespace

bool InMenu(bool menuVisible, int menuTop, int menuHeight, int menuWidth, platform::Point p) {
  // Compared in twips; the menu's Left and Top are not tested.
  const long x = static_cast<long>(p.x) * kTwipsPerPixel;
  const long y = static_cast<long>(p.y) * kTwipsPerPixel;
  return menuVisible && y >= 0 && y <= menuTop + menuHeight && x <= menuWidth;
}

bool InMenu(const PollInputs& in) {
  return InMenu(in.menuVisible, in.menuTop, in.menuHeight, in.menuWidth, in.pointer);
}

bool InMessageStrip(const PollInputs& in) {
  const int x = in.pointer.x;
  return in.pointer.y < 2 && in.msgLeft / kTwipsPerPixel <= x &&
         x <= (in.msgLeft + in.msgWidth) / kTwipsPerPixel;
}

bool AboveBarBottom(const PollInputs& in) {
  return in.pointer.y < (in.barTop + in.barHeight) / kTwipsPerPixel;
}

int TouchedTab(const PollInputs& in) {
  if (!in.selectThreeMode || in.barLowered || in.pointer.y >= 2) return -1;
  const int x = in.pointer.x;
  for (int i = 0; i < static_cast<int>(in.tabLeft.size()); ++i) {
    const std::optional<int>& left = in.tabLeft[static_cast<std::size_t>(i)];
    if (!left) continue;
    // Neighbouring tabs share a column; the lower-numbered one takes it.
    if (*left / kTwipsPerPixel <= x && x <= (*left + in.tabWidth) / kTwipsPerPixel) return i;
  }
  return -1;
}

PollDecision DecidePoll(const PollInputs& in) {
  PollDecision d;
  const bool onLogo = in.pointer.x <= kMenuColumns;
  if (!in.selectThreeMode && (InMessageStrip(in) || AboveBarBottom(in) || InMenu(in))) {
    d.showMenu = onLogo;
    // InMenu again after ShowMainMenu: a menu opened here stands under the
    // bar and counts.
    bool inMenuNow = InMenu(in);
    if (d.showMenu && !in.menuVisible) {
      inMenuNow = InMenu(true, in.barHeight, in.menuHeight, in.menuWidth, in.pointer);
    }
    d.hideMenu = !inMenuNow;
    d.slide = SlideStart::Lower;
    return d;
  }
  d.touchedTab = TouchedTab(in);
  if (d.touchedTab >= 0) {
    d.switchGroup = d.touchedTab != in.currentGroup;
    d.slide = SlideStart::Lower;
  }
  if (AboveBarBottom(in)) {
    d.showMenu = onLogo;
    return d;
  }
  if (d.touchedTab >= 0 || InMenu(in)) return d;
  d.hideMenu = true;
  if (in.barTop == -in.barHeight || in.heldDown) return d;
  d.slide = SlideStart::Raise;
  return d;
}

PollInputs ReadPollInputs(app::Launcher& app, platform::Point pointer) {
  PollInputs in;
  in.pointer = pointer;
  const platform::Window& bar = *app.form1->window;
  in.barTop = bar.Top();
  in.barHeight = bar.Height();
  const platform::Window& msg = *app.MessageWindow().window;
  in.msgLeft = msg.Left();
  in.msgWidth = msg.Width();
  // The first tick makes the tabs, hidden outside the screen.
  for (std::size_t i = 0; i < in.tabLeft.size(); ++i) {
    in.tabLeft[i] = app.Tab(static_cast<int>(i)).window->Left();
  }
  in.tabWidth = message::kTabWidth;
  const platform::Window& menu = *app.MenuWindow().window;
  in.menuVisible = menu.Visible();
  in.menuTop = menu.Top();
  in.menuHeight = menu.Height();
  in.menuWidth = menu.Width();
  in.selectThreeMode = app.selectThreeMode;
  in.barLowered = app.slide.barLowered;
  in.heldDown = app.slide.heldDown;
  in.currentGroup = app.form1->CurrentGroup();
  in.highlightSlot = app.form1->HighlightSlot();
  in.slideDirection = app.slide.slideDirection;
  in.slideRunning = app.form1->Timermove->Enabled();
  return in;
}

void HideMenus(app::Launcher& app) {
  if (app.popup && app.popup->window->Visible()) app.popup->window->Hide();
}

void ShowMainMenu(app::Launcher& app) {
  menu::frmpopup& menu = app.MenuWindow();
  if (menu.window->Visible()) return;
  app.form1->ClearHighlight();
  // Under the bar's full height, wherever the bar stands now.
  menu.window->Move(0, app.form1->window->Height());
  menu.Show();
}

namespace {

void SwitchToTab(app::Launcher& app, int tab) {
  app.form1->SetCurrentGroup(tab);
  app::SwitchGroup(app, app::SwitchOrigin::Tab);
  app.form1->LogoTick();
}

void Apply(app::Launcher& app, const PollDecision& d) {
  if (d.switchGroup) SwitchToTab(app, d.touchedTab);
  if (d.showMenu) ShowMainMenu(app);
  if (d.hideMenu) HideMenus(app);
  if (d.slide == SlideStart::Lower) StartSlide(app, kLower);
  if (d.slide == SlideStart::Raise) StartSlide(app, kRaise);
}

}  // namespace

void PollTick(app::Launcher& app) {
  const PollInputs in = ReadPollInputs(app, app.os.input.CursorPos());
  const PollDecision d = DecidePoll(in);
  // The pointer on the bar ends a hold; it then slides as usual.
  if (d.slide == SlideStart::Lower) app.slide.heldDown = false;
  Apply(app, d);
  if (app.pollSleep) app.pollSleep->AfterPollTick(in, d);
}

}  // namespace autohide
