#pragma once

namespace app {
class Launcher;
}

namespace bar {

// One step of the logo animation, run by timeranme every 100 ms: frame
// logoFrame of Picani over the logo area, a refresh of the bar (which also
// brings a newly composed bar to the screen), then the next frame.
void LogoTick(app::Launcher& app);

// While the bar stands wholly above the screen nobody sees the logo, so
// timeranme sleeps between the program's handlers (RestLogoWhileHidden,
// after each). Before the next handler runs, CatchUpLogo makes up for the
// ticks it skipped: the logo area, the refresh and logoFrame become what
// the running timer would have left, so nothing can tell the difference.
void RestLogoWhileHidden(app::Launcher& app);
void CatchUpLogo(app::Launcher& app);

}  // namespace bar
