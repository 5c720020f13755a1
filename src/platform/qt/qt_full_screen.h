// SPDX-License-Identifier: MIT
#pragma once

#include <cstdint>

#include <QAbstractNativeEventFilter>

struct xcb_connection_t;

namespace platform {
class HandlerGate;
class Screen;
}  // namespace platform

namespace platform::qt {

// Whether the window manager's active window is full-screen on the primary
// screen, followed through the X server's events alone: PropertyNotify of
// _NET_ACTIVE_WINDOW on the root, and of _NET_WM_STATE and the moves of the
// active window itself. Nothing polls, so nothing runs while nothing
// changes. Each change of the answer calls the screen's
// onFullScreenChange as a handler of the program.
class FullScreenWatch : public QAbstractNativeEventFilter {
 public:
  // Watches nothing without a connection (the offscreen platform).
  FullScreenWatch(xcb_connection_t* connection, std::uint32_t root, HandlerGate& gate,
                  Screen& screen);
  ~FullScreenWatch() override;
  FullScreenWatch(const FullScreenWatch&) = delete;
  FullScreenWatch& operator=(const FullScreenWatch&) = delete;

  bool FullScreen() const { return fullScreen_; }

  bool nativeEventFilter(const QByteArray& type, void* message, qintptr* result) override;

 private:
  void InternAtoms();
  // Reads _NET_ACTIVE_WINDOW and listens to that window instead of the last.
  void FollowActiveWindow();
  // Works the answer out again, and reports it when it changed; the
  // window's state is read again only when it may have changed.
  void Update(bool stateChanged);
  bool StateIsFullScreen(std::uint32_t window) const;
  bool CentreOnPrimaryScreen(std::uint32_t window) const;
  static bool Ours(std::uint32_t window);

  xcb_connection_t* connection_;
  std::uint32_t root_;
  HandlerGate& gate_;
  Screen& screen_;
  std::uint32_t activeAtom_ = 0;
  std::uint32_t stateAtom_ = 0;
  std::uint32_t fullScreenAtom_ = 0;
  std::uint32_t active_ = 0;  // the window listened to, or none
  bool stateFull_ = false;    // _NET_WM_STATE_FULLSCREEN on the active window
  bool fullScreen_ = false;
};

}  // namespace platform::qt
