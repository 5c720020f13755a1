// SPDX-License-Identifier: MIT
#pragma once

#include <cstdint>
#include <initializer_list>
#include <memory>
#include <optional>
#include <string>
#include <utility>

class QWidget;
struct xcb_connection_t;

namespace platform::qt {

// Asks for all the named atoms at once: one round trip instead of one a
// name. An atom the server cannot give is XCB_ATOM_NONE.
void InternAtoms(xcb_connection_t* connection,
                 std::initializer_list<std::pair<const char*, std::uint32_t*>> wanted);

// What the X11 window manager protocols need beyond Qt's own window flags.
// Every call does nothing when Qt is not running on X11 (the offscreen
// platform of the tests, Wayland).
class X11 {
 public:
  X11();
  ~X11();
  X11(const X11&) = delete;
  X11& operator=(const X11&) = delete;

  bool Active() const { return connection_ != nullptr; }
  // The connection Qt made (null off X11) and the root of our screen.
  xcb_connection_t* Connection() const { return connection_; }
  std::uint32_t Root() const { return root_; }

  // Adds _NET_WM_STATE_SKIP_TASKBAR and _NET_WM_STATE_SKIP_PAGER to a
  // window just shown; Qt::Tool alone sets neither. Qt rewrites the
  // property before it maps a window, and the window manager removes it
  // when a window is withdrawn, so this follows every show. A managed
  // window also asks the window manager: that request is queued behind
  // the window's map request, so it finds the window managed.
  void SetSkipTaskbar(QWidget* window, bool managed);

  // Puts a managed window just shown on every desktop: _NET_WM_DESKTOP
  // 0xFFFFFFFF, set on the window for a window manager that reads it when
  // it takes the window on, and asked of one that manages it already.
  void SetOnEveryDesktop(QWidget* window);

  // The time stamp of the last drop (XdndDrop) delivered to a window of
  // ours: its source finds the transfer by it.
  std::uint32_t LastDropTime() const;
  // The display Qt is connected to, as DISPLAY names it.
  std::string DisplayName() const;

  // Gives the keyboard focus to a window directly: the window manager
  // never focuses an override-redirect window.
  void SetInputFocus(QWidget* window);

 private:
  class DropWatch;

  // Asks for all the atoms at once: one round trip instead of one a name.
  void InternAtoms();
  // The root window of our screen, which the window manager's requests go to.
  void FindRoot();
  void SendToRoot(std::uint32_t id, std::uint32_t type, const std::uint32_t (&data)[5]);

  xcb_connection_t* connection_ = nullptr;
  std::uint32_t root_ = 0;
  std::uint32_t dropAtom_ = 0;
  std::uint32_t netWmState_ = 0;
  std::uint32_t skipTaskbar_ = 0;
  std::uint32_t skipPager_ = 0;
  std::uint32_t netWmDesktop_ = 0;
  std::unique_ptr<DropWatch> dropWatch_;
};

// The bytes of the settings the XSETTINGS manager of our screen
// publishes (_XSETTINGS_SETTINGS on the owner of _XSETTINGS_S<screen>);
// nothing without X11 or a manager.
std::optional<std::string> ReadXSettings();

}  // namespace platform::qt
