// SPDX-License-Identifier: MIT
#pragma once

#include <optional>
#include <string>

struct xcb_connection_t;

namespace platform::qt {

// The bar stands above the screen's top edge, keeps itself above other
// windows and reads the pointer anywhere on the screen: Wayland lets no
// client do that, so in a Wayland session the program runs through
// XWayland. True when WAYLAND_DISPLAY is set (or XDG_SESSION_TYPE is
// "wayland") and the user chose no platform in QT_QPA_PLATFORM (a platform
// the user chose is kept): Qt must then be told to use X11. It is told on
// its command line, not in the environment, which the programs the bar
// starts inherit and should find as it was.
bool MustAskForX11();

// Qt's X11 plugin aborts the process when it cannot reach the X server, so
// the program connects once on its own first, when Qt is going to use X11.
// The connection is kept until Qt has its own: an X server whose last
// client leaves resets itself and refuses connections meanwhile, which
// would make Qt fail where the program is the server's only client.
class X11DisplayCheck {
 public:
  X11DisplayCheck();
  ~X11DisplayCheck();
  X11DisplayCheck(const X11DisplayCheck&) = delete;
  X11DisplayCheck& operator=(const X11DisplayCheck&) = delete;

  // The sentence to print when the display cannot be used; nothing when it
  // is reachable or another platform (offscreen, for instance) was chosen.
  const std::optional<std::string>& Problem() const { return problem_; }

 private:
  xcb_connection_t* connection_ = nullptr;
  std::optional<std::string> problem_;
};

}  // namespace platform::qt
