#pragma once

#include "platform/win32/win32_api.h"

#include "platform/input.h"
#include "platform/win32/win32_context.h"

namespace platform::win32 {

// The pointer and the keys. Pointer motion anywhere on the desktop comes as
// raw input: the backend's window registers for the mouse with
// RIDEV_INPUTSINK, so WM_INPUT arrives whichever program is in front.
class Win32Input : public Input {
 public:
  explicit Win32Input(Context& context);
  ~Win32Input() override;
  Win32Input(const Win32Input&) = delete;
  Win32Input& operator=(const Win32Input&) = delete;

  // GetCursorPos in the logic's 96-DPI pixels.
  Point CursorPos() override;
  int KeyState(int virtualKey) override;
  bool ReportsPointerMotion() override { return registered_; }
  // Moves over our own windows, warped or not, come as WM_MOUSEMOVE, and
  // leaving one as WM_MOUSELEAVE.
  bool ReportsCrossings() override { return registered_; }

  // From the backend's window: a WM_INPUT arrived.
  void RawInput(HRAWINPUT input);

 private:
  Context& context_;
  bool registered_ = false;
};

// Whether the program runs under Wine, whose raw input reports only the
// moves over its own windows, not every move on the desktop.
bool RunningUnderWine();

class Win32Screen : public Screen {
 public:
  explicit Win32Screen(const Context& context) : context_(context) {}
  int WidthTwips() override;
  int HeightTwips() override;

 private:
  const Context& context_;
};

}  // namespace platform::win32
