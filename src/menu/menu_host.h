#pragma once

namespace menu {

// What the drop-down menu's commands need from the rest of the launcher,
// which implements it.
class MenuHost {
 public:
  virtual ~MenuHost() = default;

  // Rows 0..2: the group shown, and a switch to another from the menu.
  virtual int CurrentGroup() const = 0;
  virtual void SwitchToGroup(int g) = 0;
  // Row 3.
  virtual void ToggleSelectThree() = 0;
  // Rows 4 and 5.
  virtual void ShowSkinChooser(bool fromMenu) = 0;
  virtual void ShowAboutWindow() = 0;
  // Row 6; returns when its message box has been closed.
  virtual void ShowTodayFortune() = 0;
  // Row 7 ends the process; Closing tells that it has begun.
  virtual void Unload() = 0;
  virtual bool Closing() const = 0;
};

}  // namespace menu
