// SPDX-License-Identifier: MIT
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include <QAbstractNativeEventFilter>

#include "platform/input.h"

struct xcb_connection_t;

namespace platform::qt {

// A key combination taken on the whole X11 display: a passive grab of the
// key on the root window, once for each state of Caps Lock and Num Lock so
// that either being on does not lose the shortcut. Also notes and gives
// back the keyboard focus of another program's window. Does nothing
// where Qt does not run on X11.
class X11Shortcut : public QAbstractNativeEventFilter {
 public:
  X11Shortcut();
  ~X11Shortcut() override;
  X11Shortcut(const X11Shortcut&) = delete;
  X11Shortcut& operator=(const X11Shortcut&) = delete;

  // Why the chord could not be had, or empty. onPressed is called at each
  // press from then on.
  std::string Grab(const KeyChord& chord, std::function<void()> onPressed);
  void NoteFocusOwner();
  void GiveFocusBack();

  bool nativeEventFilter(const QByteArray& type, void* message, qintptr* result) override;

 private:
  void Ungrab();
  // The modifier bit Num Lock sets on this display (Mod2 on most).
  std::uint16_t NumLockMask();

  xcb_connection_t* connection_ = nullptr;
  std::uint32_t root_ = 0;
  std::vector<std::uint8_t> keycodes_;
  std::uint16_t modifiers_ = 0;
  std::uint16_t ignored_ = 0;
  std::function<void()> onPressed_;
  std::uint32_t focusOwner_ = 0;
  bool focusNoted_ = false;
};

}  // namespace platform::qt
