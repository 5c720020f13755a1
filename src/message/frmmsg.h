#pragma once

#include <memory>

#include "platform/window.h"

namespace app {
class Launcher;
}

namespace message {

// Window sizes in twips.
constexpr int kExpandedWidth = 3345;  // 223 px
constexpr int kMessageHeight = 675;   // 45 px

// The floating message window: the skin's banner with the title, the hint
// for the slot under the pointer, or the mascot when collapsed.
class frmmsg {
 public:
  explicit frmmsg(app::Launcher& app);
  // The load step: places the window under the bar at the screen's centre,
  // draws the banner and title and makes the window topmost. Runs once,
  // right after the window is made (the launcher's MessageWindow()).
  void Load();

  std::unique_ptr<platform::Window> window;
  platform::Surface Picture1;  // the visible surface
  platform::Surface srcpic;    // the banner
  platform::Surface moji;      // the mascot
  platform::Surface number;    // the select-three picture
  std::unique_ptr<platform::SurfaceView> Picture1View;
  std::unique_ptr<platform::Timer> Timer1;  // the collapse poll

 private:
  app::Launcher& app_;
};

}  // namespace message
