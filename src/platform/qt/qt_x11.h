#pragma once

#include <cstdint>

class QWidget;
struct xcb_connection_t;

namespace platform::qt {

// What the X11 window manager protocols need beyond Qt's own window flags.
// Every call does nothing when Qt is not running on X11 (the offscreen
// platform of the tests, Wayland).
class X11 {
 public:
  X11();

  bool Active() const { return connection_ != nullptr; }

  // Adds _NET_WM_STATE_SKIP_TASKBAR and _NET_WM_STATE_SKIP_PAGER to a
  // window just shown; Qt::Tool alone sets neither. Qt rewrites the
  // property before it maps a window, and the window manager removes it
  // when a window is withdrawn, so this follows every show. A managed
  // window also asks the window manager: that request is queued behind
  // the window's map request, so it finds the window managed.
  void SetSkipTaskbar(QWidget* window, bool managed);

  // Gives the keyboard focus to a window directly: the window manager
  // never focuses an override-redirect window.
  void SetInputFocus(QWidget* window);

 private:
  std::uint32_t Atom(const char* name);

  xcb_connection_t* connection_ = nullptr;
  std::uint32_t netWmState_ = 0;
  std::uint32_t skipTaskbar_ = 0;
  std::uint32_t skipPager_ = 0;
};

}  // namespace platform::qt
