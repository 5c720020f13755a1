#pragma once

#include <memory>
#include <string>

#include "platform/platform.h"
#include "platform/window.h"

namespace message {

constexpr int kTabWidth = 1500;  // 100 px
constexpr int kTabHeight = 240;  // 16 px

// One of the three group tabs of select-three mode.
class GroupTab {
 public:
  // Created hidden outside the screen's top-left corner, then made topmost.
  GroupTab(platform::Platform& os, int group);

  // The label repainted from the top-left corner of Picstring.
  void ShowLabel(const std::string& label);

  std::unique_ptr<platform::Window> window;
  platform::Surface Picstring;  // the label, 100 x 17 px
  std::unique_ptr<platform::SurfaceView> PicstringView;

 private:
  platform::Platform& os_;
  int group_;
};

}  // namespace message
