// SPDX-License-Identifier: MIT
#pragma once

#include <algorithm>
#include <string>
#include <utility>

#include "platform/input.h"
#include "platform/window.h"

namespace options {

// The settings window and the skin chooser open where the window system
// puts a new window; until it has, and where it cannot choose, at the
// screen's centre.
inline platform::WindowOptions DialogOptions(platform::Screen& screen, std::string caption,
                                             platform::WindowFrame frame, bool taskbarEntry,
                                             int width, int height) {
  platform::WindowOptions options;
  options.caption = std::move(caption);
  options.frame = frame;
  options.taskbarEntry = taskbarEntry;
  options.takesFocusOnShow = true;
  options.width = width;
  options.height = height;
  options.placedBySystem = true;
  options.left = std::max(0, (screen.WidthTwips() - width) / 2);
  options.top = std::max(0, (screen.HeightTwips() - height) / 2);
  return options;
}

}  // namespace options
