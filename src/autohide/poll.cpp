#include "autohide/poll.h"

#include "autohide/autohide_host.h"
#include "autohide/poll_sleep.h"
#include "autohide/slide.h"
#include "autohide/slide_state.h"
#include "bar/bar.h"
#include "bar/slot_table.h"
#include "menu/menu_window.h"
#include "message/group_tab.h"
#include "message/message_window.h"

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

PollInputs ReadPollInputs(AutohideHost& host, platform::Point pointer) {
  PollInputs in;
  in.pointer = pointer;
  // Reading makes no window: one not made yet reads as the window it would
  // be, hidden where nobody touches it.
  const bar::Bar& form = *host.BarIfMade();
  const platform::Window& bar = *form.window;
  in.barTop = bar.Top();
  in.barHeight = bar.Height();
  if (const message::MessageWindow* msg = host.MessageIfMade()) {
    in.msgLeft = msg->window->Left();
    in.msgWidth = msg->window->Width();
  }
  // A tab not made yet is never touched.
  for (std::size_t i = 0; i < in.tabLeft.size(); ++i) {
    if (const message::GroupTab* tab = host.TabIfMade(static_cast<int>(i)))
      in.tabLeft[i] = tab->window->Left();
  }
  in.tabWidth = message::kTabWidth;
  if (const menu::MenuWindow* popup = host.MenuIfMade()) {
    const platform::Window& menu = *popup->window;
    in.menuVisible = menu.Visible();
    in.menuTop = menu.Top();
    in.menuHeight = menu.Height();
    in.menuWidth = menu.Width();
  } else {
    in.menuHeight = menu::kMenuHeight;
    in.menuWidth = menu::kMenuWidth;
  }
  in.selectThreeMode = host.SelectThreeMode();
  in.barLowered = host.Slide().barLowered;
  in.heldDown = host.Slide().heldDown;
  in.currentGroup = form.CurrentGroup();
  in.highlightSlot = form.HighlightSlot();
  in.slideDirection = host.Slide().slideDirection;
  in.slideRunning = form.Timermove->Enabled();
  return in;
}

void HideMenus(AutohideHost& host) {
  menu::MenuWindow* menu = host.MenuIfMade();
  if (menu && menu->window->Visible()) menu->window->Hide();
}

void ShowMainMenu(AutohideHost& host) {
  menu::MenuWindow& menu = host.MenuWindow();
  if (menu.window->Visible()) return;
  host.BarIfMade()->ClearHighlight();
  // Under the bar's full height, wherever the bar stands now.
  menu.window->Move(0, host.BarIfMade()->window->Height());
  menu.Show();
}

namespace {

void SwitchToTab(AutohideHost& host, int tab) {
  host.SwitchToTab(tab);
  host.BarIfMade()->LogoTick();
}

void Apply(AutohideHost& host, const PollDecision& d) {
  if (d.switchGroup) SwitchToTab(host, d.touchedTab);
  if (d.showMenu) ShowMainMenu(host);
  if (d.hideMenu) HideMenus(host);
  if (d.slide == SlideStart::Lower) StartSlide(host, kLower);
  if (d.slide == SlideStart::Raise) StartSlide(host, kRaise);
}

}  // namespace

void PollTick(AutohideHost& host) {
  const PollInputs in = ReadPollInputs(host, host.Os().input.CursorPos());
  const PollDecision d = DecidePoll(in);
  // The pointer on the bar ends a hold; it then slides as usual.
  if (d.slide == SlideStart::Lower) host.Slide().heldDown = false;
  Apply(host, d);
  if (host.PollSleeper()) host.PollSleeper()->AfterPollTick(in, d);
}

}  // namespace autohide
