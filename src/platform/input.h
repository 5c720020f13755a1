// SPDX-License-Identifier: MIT
#pragma once

#include <functional>
#include <optional>
#include <vector>

namespace platform {

struct Point {
  int x = 0;
  int y = 0;
  bool operator==(const Point&) const = default;
};

// A rectangle of the screen in pixels, right and bottom exclusive.
struct PixelRect {
  int left = 0, top = 0, right = 0, bottom = 0;
  bool Contains(Point p) const { return left <= p.x && p.x < right && top <= p.y && p.y < bottom; }
  bool operator==(const PixelRect&) const = default;
};

// Virtual key codes the launcher reads.
constexpr int kKeyEnter = 13;
constexpr int kKeyShift = 16;
constexpr int kKeyEscape = 27;
constexpr int kKeyLeft = 37;
constexpr int kKeyRight = 39;

// A key with the modifiers held with it, as a shortcut names it; the key is
// one of the virtual key codes (letters and digits are their ASCII
// capitals, F1 is 112).
struct KeyChord {
  int virtualKey = 0;
  bool control = false;
  bool alt = false;
  bool shift = false;
  bool super = false;  // the Windows or logo key
  bool operator==(const KeyChord&) const = default;
};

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
  // Whether onPointerMotion hears of every move onto, off or over one of
  // the program's visible windows (and watched places), warped or not: the
  // window system tells a window of the pointer entering, leaving and
  // moving over it. A sleeping poll then needs no check of its own for
  // moves that can only matter where they land on one of those windows.
  // It may hold where moves elsewhere go unreported.
  virtual bool ReportsCrossings() { return false; }
  // Whether the two calls below are carried out: the platform can stop
  // reporting motion elsewhere, watch places of the screen, and still hear
  // of every drag another program holds the pointer for.
  virtual bool CanListenToItsOwnAlone() { return false; }
  // Where crossings are reported: asks for motion reports from the whole
  // screen (on, as at the start) or only from the program's own visible
  // windows and the watched places (off), so that a hand working in
  // another program wakes nothing. A backend may report more than asked;
  // one without reports from the whole screen reports only the latter.
  virtual void SetMotionEverywhere(bool /*everywhere*/) {}
  // Places where the pointer's arrival, moves and departure, warped or
  // not, are reported as over one of the program's windows though none
  // lies there (the top edge's strip where no window of ours covers it).
  // Nobody sees them; a press there may reach nobody.
  virtual void SetWatchedPlaces(const std::vector<PixelRect>& /*places*/) {}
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

  // Whether the active window covers the primary screen full-screen (a
  // game, a video). A backend that cannot tell says no.
  virtual bool ActiveWindowFullScreen() { return false; }
  // Looks again now, where changes may come unannounced (a window that
  // goes full-screen while it stays in the foreground); the answer comes
  // through onFullScreenChange as ever.
  virtual void CheckFullScreen() {}
  // Whether every change of the answer is announced, so that looking again
  // is never needed.
  virtual bool AnnouncesFullScreen() { return true; }
  // Called, as a handler of the program, each time that answer changes.
  std::function<void()> onFullScreenChange;

  // The screens changed: the primary's size, place or scale, or which
  // screen is primary (one added or removed). The window system tells of
  // it; nothing looks for it. Runs as a handler of the logic, once for
  // the changes that came together.
  std::function<void()> onChanged;
};

}  // namespace platform
