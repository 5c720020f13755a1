// SPDX-License-Identifier: MIT
#pragma once

#include <string>
#include <vector>

#include "platform/surface.h"

namespace platform {

// What a screen reader is told a thing on screen is. The backends map
// these onto their own accessibility roles (AT-SPI through Qt, MSAA/UI
// Automation on Windows).
enum class AccessibleRole {
  ToolBar,   // the bar: a row of buttons
  Button,    // a slot, the logo, a group tab
  Menu,      // the drop-down menu
  MenuItem,  // one of its rows
  Label,     // a read-only text, such as the message window's hint
  Pane,      // a surface that is none of the above
};

// One part drawn on a surface view: a slot of the bar, a row of the menu.
struct AccessibleItem {
  AccessibleRole role = AccessibleRole::Button;
  std::string name;
  std::string description;
  PixelArea area;  // in the view's surface pixels
  bool operator==(const AccessibleItem&) const = default;
};

// What a surface view is to a screen reader: the view itself and the parts
// drawn on it, in reading order. The surfaces draw their own pixels, so
// nothing of this can be read off the picture; the window that draws them
// says it.
struct AccessibleView {
  AccessibleRole role = AccessibleRole::Pane;
  std::string name;
  std::string description;
  std::vector<AccessibleItem> items;
  bool operator==(const AccessibleView&) const = default;
};

}  // namespace platform
