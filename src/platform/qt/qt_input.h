// SPDX-License-Identifier: MIT
#pragma once

#include <memory>

#include "platform/input.h"

namespace platform::qt {

class KeyboardState;
class PointerMotionWatch;

class QtInput : public Input {
 public:
  explicit QtInput(const KeyboardState& keyboard);
  ~QtInput() override;
  // The pointer anywhere on the desktop, in logical pixels.
  Point CursorPos() override;
  int KeyState(int virtualKey) override;
  // On X11 with XInput 2: every move of the user's hand is reported.
  bool ReportsPointerMotion() override;
  // With them, the crossings of our windows, warps included.
  bool ReportsCrossings() override;
  std::optional<Point> KnownCursorPos() override;
  // Where the X server's pixels are the logical pixels and drags can be
  // told; elsewhere it keeps hearing of motion everywhere.
  bool CanListenToItsOwnAlone() override;
  void SetMotionEverywhere(bool everywhere) override;
  void SetWatchedPlaces(const std::vector<PixelRect>& places) override;

 private:
  const KeyboardState& keyboard_;
  std::unique_ptr<PointerMotionWatch> motion_;
};

}  // namespace platform::qt
