// SPDX-License-Identifier: MIT
#include "platform/qt/qt_display.h"

#include <xcb/xcb.h>
#include <cstdlib>
#include <string_view>

namespace platform::qt {

namespace {

bool IsSet(const char* value) {
  return value != nullptr && *value != '\0';
}

// Qt takes "xcb" followed by options after a colon. Unset, the platform is
// X11 as well: Qt's default here, and what MustAskForX11 has Qt told in a
// Wayland session.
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

X11DisplayCheck::X11DisplayCheck() {
  if (!UsesX11()) return;
  const char* display = std::getenv("DISPLAY");
  if (!IsSet(display)) {
    problem_ = InWaylandSession()
                   ? "no X display: DISPLAY is not set; this Wayland session has no XWayland, "
                     "which the bar needs"
                   : "no X display: DISPLAY is not set; start the bar inside an X11 session";
    return;
  }
  connection_ = xcb_connect(display, nullptr);
  if (xcb_connection_has_error(connection_) != 0)
    problem_ = std::string("cannot open the X display \"") + display +
               "\"; start the bar inside an X11 session";
}

X11DisplayCheck::~X11DisplayCheck() {
  // A connection that failed is freed the same way.
  if (connection_) xcb_disconnect(connection_);
}

}  // namespace platform::qt
