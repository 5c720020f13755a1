#include "platform/qt/qt_display.h"

#include <xcb/xcb.h>
#include <cstdlib>
#include <string_view>

namespace platform::qt {

namespace {

bool IsSet(const char* value) {
  return value != nullptr && *value != '\0';
}

// Qt takes "xcb" followed by options after a colon; an unset platform is
// X11 too on a desktop without Wayland.
bool UsesX11() {
  const char* chosen = std::getenv("QT_QPA_PLATFORM");
  if (!IsSet(chosen)) return true;
  const std::string_view platform(chosen);
  return platform == "xcb" || platform.starts_with("xcb:") || platform.starts_with("xcb;");
}

// Qt picks Wayland from either variable.
bool InWaylandSession() {
  const char* session = std::getenv("XDG_SESSION_TYPE");
  return IsSet(std::getenv("WAYLAND_DISPLAY")) ||
         (session != nullptr && std::string_view(session) == "wayland");
}

}  // namespace

bool MustAskForX11() {
  return InWaylandSession() && !IsSet(std::getenv("QT_QPA_PLATFORM"));
}

std::optional<std::string> X11DisplayProblem() {
  if (!UsesX11()) return std::nullopt;
  const char* display = std::getenv("DISPLAY");
  if (!IsSet(display)) {
    if (InWaylandSession())
      return "no X display: DISPLAY is not set; this Wayland session has no XWayland, which "
             "the bar needs";
    return "no X display: DISPLAY is not set; start the bar inside an X11 session";
  }
  xcb_connection_t* connection = xcb_connect(display, nullptr);
  const int error = xcb_connection_has_error(connection);
  xcb_disconnect(connection);
  if (error == 0) return std::nullopt;
  return std::string("cannot open the X display \"") + display +
         "\"; start the bar inside an X11 session";
}

}  // namespace platform::qt
