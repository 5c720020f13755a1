#pragma once

namespace app {

class Launcher;

// Menu item 3: select-three mode on or off. The message window gives way
// to the three group tabs (or comes back), the tabs are laid out and get
// new random colours, and the bar is raised above them.
void ToggleSelectThree(Launcher& app);

// Repaints the three tab labels (menu labels 0..2) and, while select-three
// mode is on, puts the current group's tab under the lowered bar and the
// others at the top edge. Makes the tabs at their first need.
void DrawTabs(Launcher& app);

}  // namespace app
