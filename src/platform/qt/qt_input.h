#pragma once

#include "platform/input.h"

namespace platform::qt {

class KeyboardState;

class QtInput : public Input {
 public:
  explicit QtInput(const KeyboardState& keyboard) : keyboard_(keyboard) {}
  // The pointer anywhere on the desktop, in logical pixels.
  Point CursorPos() override;
  int KeyState(int virtualKey) override;

 private:
  const KeyboardState& keyboard_;
};

class QtScreen : public Screen {
 public:
  int WidthTwips() override;
  int HeightTwips() override;
};

}  // namespace platform::qt
