// SPDX-License-Identifier: MIT
#pragma once

namespace app {

// Where a group switch was asked for.
enum class SwitchOrigin {
  Menu,  // menu items 0..2
  Tab,   // a touch on a group tab at the top edge
};

}  // namespace app
