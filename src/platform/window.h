// SPDX-License-Identifier: MIT
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/accessible.h"
#include "platform/controls.h"
#include "platform/input.h"
#include "platform/surface.h"

namespace platform {

// Twips are the unit of window places and sizes: 15 to the logical pixel.
constexpr int kTwipsPerPixel = 15;

enum class WindowFrame {
  None,         // borderless: the bar, the message, menu and tab windows
  ToolWindow,   // fixed tool window: small caption with a close box
  FixedDialog,  // fixed single border with a close box, no min/max box
};

struct WindowOptions {
  std::string caption;
  WindowFrame frame = WindowFrame::None;
  bool taskbarEntry = false;
  // Whether showing the window may give it the keyboard focus. The bar, the
  // menu and the tabs must never take the focus from the program the user
  // is typing in merely by appearing or moving.
  bool takesFocusOnShow = false;
  // Start hidden at this place (twips); windows are created hidden.
  int left = 0, top = 0, width = 0, height = 0;
  // The window system places the window at its first show, as it places
  // any new window; left and top only say where until then. Left() and
  // Top() then report the place it chose. A Move before the first show
  // places it after all.
  bool placedBySystem = false;
  // Shown on every virtual desktop of the window manager, not only on the
  // one that was current when it appeared.
  bool onEveryDesktop = false;
};

struct DropData {
  bool hasFileList = false;
  std::vector<std::string> files;  // full paths, in the order delivered
};

// A picture box: shows a surface's persistent image in a window and reports
// the pointer on it in surface pixels. While a button is held after a press
// on it, it keeps receiving the moves and the release wherever the pointer
// goes.
class SurfaceView {
 public:
  virtual ~SurfaceView() = default;
  virtual void SetBounds(int left, int top, int width, int height) = 0;  // twips
  virtual void SetVisible(bool visible) = 0;
  // Brings the surface's current image to the screen.
  virtual void Refresh() = 0;
  virtual void SetToolTip(const std::string& text) = 0;
  // Whether drops of file lists are accepted on this view.
  virtual void SetAcceptsDrops(bool accepts) = 0;
  // What a screen reader is told of the view and the parts drawn on it.
  // Cheap to call while no screen reader runs: the backend keeps it and
  // hands it out only when asked.
  virtual void SetAccessible(const AccessibleView& view) = 0;
  // The part that has the keyboard selection, announced as focused; -1 for
  // none (the selection left the view's parts).
  virtual void SetAccessibleFocus(int item) = 0;
  // The name of part item (-1: of the view itself) changed while it is
  // shown: announced to a screen reader, as a label's new text is.
  virtual void AnnounceAccessibleChange(int item) = 0;

  // button: 1 left, 2 right, 4 middle.
  std::function<void(int button, double x, double y)> onPointerDown;
  // buttons: the set held, 0 when none.
  std::function<void(int buttons, double x, double y)> onPointerMove;
  std::function<void(int button, double x, double y)> onPointerUp;
  std::function<void(const DropData& data, double x, double y)> onDrop;
  // A screen reader pressed part item (its default action: a button's
  // click, a menu row's choice).
  std::function<void(int item)> onAccessibleAction;
};

// A top-level window. Places and sizes are in twips. Windows start hidden.
class Window {
 public:
  virtual ~Window() = default;

  virtual int Left() const = 0;
  virtual int Top() const = 0;
  virtual int Width() const = 0;
  virtual int Height() const = 0;
  virtual void Move(int left, int top) = 0;
  virtual void Resize(int width, int height) = 0;

  virtual void Show() = 0;
  virtual void Hide() = 0;
  virtual bool Visible() const = 0;

  // 1 makes the window stay on top of others and shows it, raised; 0 ends
  // that; other values do nothing.
  virtual void SetTopmost(int flag) = 0;
  // true: steps below the other windows, out of a full-screen window's way;
  // false: back on top where SetTopmost(1) put it, shown or not.
  virtual void StepBelow(bool below) = 0;

  // Starts moving the window with the pointer until the button held now is
  // released (ReleaseCapture + WM_NCLBUTTONDOWN on the caption).
  virtual void BeginDrag() = 0;

  // Gives the window the keyboard focus (after a click on it).
  virtual void TakeFocus() = 0;

  // The surface stays owned by the caller and must outlive the view.
  virtual std::unique_ptr<SurfaceView> CreateSurfaceView(Surface& surface) = 0;
  virtual std::unique_ptr<Controls> CreateControls() = 0;

  std::string Tag;

  // The window manager asked to close the window (its close box, or a
  // close from the desktop).
  std::function<void()> onCloseRequest;
  // A key went down while the window or any of its children had the focus.
  std::function<void(int virtualKey)> onKeyDown;
  // The keyboard focus went from this window to another program's window
  // (the user clicked elsewhere). Not when it goes to a window or dialog of
  // this program, nor when the program gives it away itself.
  std::function<void()> onFocusLost;
};

class Timer {
 public:
  virtual ~Timer() = default;
  virtual void SetEnabled(bool enabled) = 0;
  virtual bool Enabled() const = 0;
  virtual void SetInterval(int milliseconds) = 0;
  virtual int Interval() const = 0;

  // A poll whose ticks would change nothing may sleep. An asleep timer
  // stays enabled and keeps its schedule, but its ticks are skipped; Wake
  // lets it tick again at the next moment of that schedule, as if it had
  // ticked all along, and returns how many ticks the sleep skipped.
  // Disabling the timer, or setting its interval, ends a sleep; enabling
  // it while it sleeps leaves it asleep, as enabling leaves a running timer
  // running.
  virtual void Sleep() = 0;
  virtual std::int64_t Wake() = 0;
  virtual bool Asleep() const = 0;
};

class WindowSystem {
 public:
  virtual ~WindowSystem() = default;
  virtual std::unique_ptr<Window> CreateWindow(const WindowOptions& options) = 0;
  // The timer calls onTick on the user-interface thread every interval
  // while it is enabled; it never runs during another handler.
  virtual std::unique_ptr<Timer> CreateTimer(int milliseconds, bool enabled,
                                             std::function<void()> onTick) = 0;
  virtual Color SystemColorOf(SystemColor which) = 0;

  // Asks for a key combination on the whole desktop, whichever program has
  // the focus: onShortcut is called each time it is pressed. Returns why it
  // could not be had (another program holds it, the system has no such
  // key), or empty. One shortcut a run.
  virtual std::string GrabShortcut(const KeyChord& /*chord*/) {
    return "this system offers no shortcuts";
  }
  std::function<void()> onShortcut;
  // Notes which window of another program has the keyboard focus now, so
  // that GiveFocusBack can return it there once the keys are done with.
  virtual void NoteFocusOwner() {}
  // Gives the focus back to the window NoteFocusOwner noted, when it is
  // still there; nothing when none was noted.
  virtual void GiveFocusBack() {}

  // Called before every handler of the logic (the same ones as below) runs,
  // when no other handler runs: work a timer skipped while nobody could
  // see it (the logo of the hidden bar) is made up for before anything
  // reads what it would have drawn.
  std::function<void()> onHandlerStart;
  // Called after every handler of the logic (a timer tick, a pointer, key,
  // drop or close event, a control's event) has returned, once no other
  // handler runs: the logic may have changed what a sleeping poll reads.
  // A wake-up only, for the poll that sleeps; it must not run logic.
  std::function<void()> onHandlerDone;
};

}  // namespace platform
