// SPDX-License-Identifier: MIT
#pragma once

#include <optional>

#include "platform/input.h"

namespace autohide {

// Where a window stands, in twips, and whether it is shown.
struct WindowPlace {
  int left = 0, top = 0, width = 0, height = 0;
  bool visible = false;
  bool operator==(const WindowPlace&) const = default;
};

// What the hide-and-slide behaviour needs of the windows, which the
// launcher owns: their places and a few named operations. Reading a place
// makes no window.
class AutohideHost {
 public:
  virtual ~AutohideHost() = default;

  virtual WindowPlace BarPlace() const = 0;
  // Nothing while the window is not made.
  virtual std::optional<WindowPlace> MessagePlace() const = 0;
  virtual std::optional<WindowPlace> TabPlace(int group) const = 0;
  // The place the menu window has, or would have when made: hidden.
  virtual WindowPlace MenuPlace() const = 0;

  virtual bool SelectThreeMode() const = 0;
  // The active window covers the screen full-screen; RecheckFullScreen
  // asks the platform to look again now.
  virtual bool FullScreenActive() const = 0;
  virtual void RecheckFullScreen() = 0;
  // Whether the platform announces every change, so that it never needs to.
  virtual bool FullScreenAnnounced() const = 0;
  // Pixels per slide step, from the settings.
  virtual int AppearSpeed() const = 0;
  virtual int CurrentGroup() const = 0;

  // The bar, the message window and tab `group` move to another top, each
  // keeping its left edge.
  virtual void MoveBar(int top) = 0;
  virtual void MoveMessage(int top) = 0;
  virtual void MoveTab(int group, int top) = 0;
  // The lowered bar stands on top of every window.
  virtual void BringBarToFront() = 0;
  // Opens the menu window under the bar unless it is visible already,
  // making it at its first showing; HideMenus hides it when it is shown.
  virtual void ShowMainMenu() = 0;
  virtual void HideMenus() = 0;
  // A touch on a tab switched to its group: the menu's labels, the tabs and
  // the bar follow, silently.
  virtual void SwitchToTab(int group) = 0;
  // One step of the logo animation, and its rest while nobody can see it.
  virtual void StepLogo() = 0;
  virtual void CatchUpLogo() = 0;
  virtual void RestLogoWhileHidden() = 0;

  // The message window's collapse poll, which sleeps on the same terms as
  // the auto-hide poll.
  virtual bool CollapsePollRunning() const = 0;
  virtual bool CollapsePollAsleep() const = 0;
  virtual void SleepCollapsePoll() = 0;
  virtual void WakeCollapsePoll() = 0;
  // Whether a collapse tick with the pointer at p would leave the window
  // as it is.
  virtual bool CollapseKeepsExpandedAt(platform::Point p) const = 0;
};

}  // namespace autohide
