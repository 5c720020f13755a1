#pragma once

namespace app {
class Launcher;
}

namespace bar {

// One step of the logo animation, run by timeranme every 100 ms: frame
// logoFrame of Picani over the logo area, a refresh of the bar (which also
// brings a newly composed bar to the screen), then the next frame.
void LogoTick(app::Launcher& app);

}  // namespace bar
