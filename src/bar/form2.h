#pragma once

#include <memory>

#include "platform/window.h"

namespace app {
class Launcher;
}

namespace bar {

// The never-shown window that hosts the two context menus.
class Form2 {
 public:
  explicit Form2(app::Launcher& app);

  // popup_M: the bar's context menu, opened by a right-button press.
  void PopupBarMenu();
  // m_moji: the message window's context menu.
  void PopupMessageMenu();

 private:
  app::Launcher& app_;
};

}  // namespace bar
