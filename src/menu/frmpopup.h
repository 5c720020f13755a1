#pragma once

#include <memory>

#include "platform/window.h"

namespace app {
class Launcher;
}

namespace menu {

constexpr int kMenuWidth = 3135;   // 209 px
constexpr int kMenuHeight = 3840;  // 256 px

// The drop-down menu under the logo, drawn by the launcher itself.
class frmpopup {
 public:
  explicit frmpopup(app::Launcher& app);  // the load step; starts hidden

  // Shows the menu without taking the focus and runs its activation step.
  void ShowMenu();

  std::unique_ptr<platform::Window> window;
  platform::Surface picmenu;  // the rows, 209 x 256 px
  platform::Surface pictate;  // the skin's side strip, 24 x 256 px
  platform::Surface picbgc;   // normal row background, 209 x 33 px
  platform::Surface selbtn;   // highlighted row background, 209 x 33 px
  std::unique_ptr<platform::SurfaceView> picmenuView;
  std::unique_ptr<platform::SurfaceView> pictateView;

 private:
  app::Launcher& app_;
};

}  // namespace menu
