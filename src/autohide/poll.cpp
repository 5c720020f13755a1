// SPDX-License-Identifier: MIT
#include "autohide/poll.h"

#include "platform/window.h"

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
  return !in.fullScreen && in.pointer.y < 2 && in.msgLeft / kTwipsPerPixel <= x &&
         x <= (in.msgLeft + in.msgWidth) / kTwipsPerPixel;
}

bool AboveBarBottom(const PollInputs& in) {
  return in.pointer.y < (in.barTop + in.barHeight) / kTwipsPerPixel;
}

int TouchedTab(const PollInputs& in) {
  if (!in.selectThreeMode || in.barLowered || in.fullScreen || in.pointer.y >= 2) return -1;
  const int x = in.pointer.x;
  for (int i = 0; i < static_cast<int>(in.tabLeft.size()); ++i) {
    const std::optional<int>& left = in.tabLeft[static_cast<std::size_t>(i)];
    if (!left) continue;
    // Neighbouring tabs share a column; the lower-numbered one takes it.
    if (*left / kTwipsPerPixel <= x && x <= (*left + in.tabWidth) / kTwipsPerPixel) return i;
  }
  return -1;
}

bool TouchesTopEdge(const PollInputs& in) {
  PollInputs open = in;
  open.fullScreen = false;
  return InMessageStrip(open) || TouchedTab(open) >= 0;
}

PollDecision DecidePoll(const PollInputs& in) {
  PollDecision d;
  d.lookAgain = in.fullScreen && in.fullScreenUnannounced && TouchesTopEdge(in);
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
  // A bar held down for the keys or a screen reader keeps the menu they
  // opened, wherever the pointer is.
  d.hideMenu = !in.heldDown;
  if (in.barTop == -in.barHeight || in.heldDown) return d;
  d.slide = SlideStart::Raise;
  return d;
}

}  // namespace autohide
