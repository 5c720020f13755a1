#pragma once

namespace app {
class Launcher;
}

namespace bar {

// The key-down handler of Form1 (key preview: the bar's surfaces included).
// Left and Right move the selection, Enter opens the selected slot, and
// Shift held with Enter registers a file into it, whatever key went down.
void Form1KeyDown(app::Launcher& app, int virtualKey);

}  // namespace bar
