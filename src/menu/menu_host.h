// SPDX-License-Identifier: MIT
#pragma once

namespace menu {

// What the drop-down menu's commands need from the rest of the launcher,
// which implements it.
class MenuHost {
 public:
  virtual ~MenuHost() = default;

  // The group rows: the group shown, and a switch to another from the menu.
  virtual int CurrentGroup() const = 0;
  virtual void SwitchToGroup(int g) = 0;
  // MenuRow::SelectThree.
  virtual void ToggleSelectThree() = 0;
  // MenuRow::SkinChange and MenuRow::About.
  virtual void ShowSkinChooser(bool fromMenu) = 0;
  virtual void ShowAboutWindow() = 0;
  // MenuRow::Fortune; returns when its message box has been closed.
  virtual void ShowTodayFortune() = 0;
  // MenuRow::Quit ends the process; Closing tells that it has begun.
  virtual void Unload() = 0;
  virtual bool Closing() const = 0;
  // A screen reader ran a row: the bar and the menu it opened for the
  // reader are no longer held down (see bar::BarHost::OpenMainMenu).
  virtual void EndReaderVisit() {}
};

}  // namespace menu
