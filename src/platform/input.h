#pragma once

#include <functional>
#include <optional>

namespace platform {

struct Point {
  int x = 0;
  int y = 0;
  bool operator==(const Point&) const = default;
};

// Virtual key codes the launcher reads.
constexpr int kKeyEnter = 13;
constexpr int kKeyShift = 16;
constexpr int kKeyEscape = 27;
constexpr int kKeyLeft = 37;
constexpr int kKeyRight = 39;

// Pointer buttons as pointer events report them.
constexpr int kButtonLeft = 1;
constexpr int kButtonRight = 2;
constexpr int kButtonMiddle = 4;

class Input {
 public:
  virtual ~Input() = default;
  // GetCursorPos: the pointer in screen pixels.
  virtual Point CursorPos() = 0;
  // GetKeyState: bit 0x80 is set while the key is down.
  virtual int KeyState(int virtualKey) = 0;

  // Whether onPointerMotion hears of every move the user makes with the
  // pointer. Without it a poll of the pointer must keep polling. Moves
  // that programs make by warping the pointer need not be reported.
  virtual bool ReportsPointerMotion() = 0;
  // Whether onPointerMotion also hears of the moves that warp the pointer
  // onto, off or across one of the program's visible windows: the window
  // system tells a window of the pointer entering, leaving and moving over
  // it, warped or not. A sleeping poll then needs no check of its own for
  // warps that can only matter where they land on one of those windows.
  virtual bool ReportsCrossings() { return false; }
  // The pointer's place when the platform knows it without asking the
  // window system (the last event about it gave it: the pointer is on one
  // of our windows); nothing otherwise. Cheap, and allowed inside a motion
  // report, where a sleeping poll uses it to stay asleep through moves
  // that change none of its decisions.
  virtual std::optional<Point> KnownCursorPos() { return std::nullopt; }
  // The user moved the pointer somewhere on the screen, or (see above) a
  // warp crossed one of the program's windows. A wake-up only: it
  // may come at any time, inside handlers too, and must not run logic.
  std::function<void()> onPointerMotion;
};

class Screen {
 public:
  virtual ~Screen() = default;
  // The primary screen, in twips (15 to the logical pixel).
  virtual int WidthTwips() = 0;
  virtual int HeightTwips() = 0;
};

}  // namespace platform
