// SPDX-License-Identifier: MIT
#pragma once

#include <array>
#include <functional>

#include <QObject>

class QWindow;

namespace platform::qt {

// The Windows virtual key code of a Qt key (Enter 13, Left 37, letters and
// digits their upper-case ASCII codes), or 0 for a key the launcher has no
// code for. Digits of the numeric keypad get the keypad codes 96..105.
int VirtualKeyOf(int qtKey, bool keypad);

// Watches every key event the application receives from the window system:
// keeps the table of keys held down and hands each key press, before any
// widget sees it, to onKeyPress with the window it was sent to (the key
// preview of a window).
class KeyboardState : public QObject {
 public:
  KeyboardState();
  ~KeyboardState() override;

  // GetKeyState: 0x80 while the key is down. Shift, Ctrl and Alt are read
  // live from the keyboard, the others from the key events seen.
  int KeyState(int virtualKey) const;

  std::function<void(QWindow* window, int virtualKey)> onKeyPress;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  std::array<bool, 256> down_{};
};

}  // namespace platform::qt
