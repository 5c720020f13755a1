#pragma once

#include <memory>

#include "platform/window.h"

namespace app {
class Launcher;
}

namespace message {

constexpr int kTabWidth = 1500;  // 100 px
constexpr int kTabHeight = 240;  // 16 px

// One of the three group tabs of select-three mode.
class selfrm {
 public:
  // Created hidden outside the screen's top-left corner, then made topmost.
  selfrm(app::Launcher& app, int group);

  std::unique_ptr<platform::Window> window;
  platform::Surface Picstring;  // the label, 100 x 17 px
  std::unique_ptr<platform::SurfaceView> PicstringView;

 private:
  app::Launcher& app_;
  int group_;
};

}  // namespace message
