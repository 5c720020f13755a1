#pragma once

namespace app {

class Launcher;

// Where a group switch was asked for.
enum class SwitchOrigin {
  Menu,  // menu items 0..2
  Tab,   // a touch on a group tab at the top edge
};

// Redraws the group labels, the menu's group rows, the tabs and the bar
// after the caller has made another group current. The caller calls it
// only when the new group differs from the one shown. A switch from the
// menu also redraws the menu's border and plays the sound; one from a tab
// refreshes the menu surface instead and stays silent.
void SwitchGroup(Launcher& app, SwitchOrigin origin);

}  // namespace app
