#pragma once

#include <optional>
#include <string>

namespace platform::qt {

// The bar stands above the screen's top edge, keeps itself above other
// windows and reads the pointer anywhere on the screen: Wayland lets no
// client do that, so in a Wayland session the program runs through
// XWayland. True when WAYLAND_DISPLAY is set (or XDG_SESSION_TYPE is
// "wayland") and the user chose no platform in QT_QPA_PLATFORM (a platform the user chose is kept):
// Qt must then be told to use X11. It is told on its command line, not in the environment, which
// the programs the bar starts inherit and should find as it was.
bool MustAskForX11();

// Qt's X11 plugin aborts the process when it cannot reach the X server.
// When Qt is going to use X11, this connects once on its own and gives the
// sentence to print if that fails; nothing when the display is reachable or
// another platform (offscreen, for instance) was chosen.
std::optional<std::string> X11DisplayProblem();

}  // namespace platform::qt
