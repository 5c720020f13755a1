#pragma once

namespace app {
class Launcher;
}

namespace message {

// Menu item 3: select-three mode on or off. The message window gives way
// to the three group tabs (or comes back), the tabs are laid out and get
// new random colours, and the bar is raised above them.
void ToggleSelectThree(app::Launcher& app);

// Repaints the three tab labels (menu labels 0..2) and, while select-three
// mode is on, puts the current group's tab under the lowered bar and the
// others at the top edge.
void DrawTabs(app::Launcher& app);

// Where tab i stands while the mode is on, in twips: side by side from a
// quarter of the screen's width, the current group's tab under the bar.
int TabLeft(app::Launcher& app, int i);
int TabTop(const app::Launcher& app, int i);

// A colour component from a random value in [0, 1): 255 r rounded to the
// nearest whole number, an exact half to the even one.
int ColorComponent(double r);

}  // namespace message
