// SPDX-License-Identifier: MIT
#pragma once

#include <chrono>
#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include <QPoint>
#include <QPointF>
#include <QSize>
#include <QWidget>

#include "platform/qt/qt_gate.h"
#include "platform/timer_state.h"
#include "platform/window.h"

class QTimer;
class QWindow;

namespace platform::qt {

class KeyboardState;
class QtWindow;
class TipWindow;
class X11;
class X11Shortcut;

// The top-level widget of a QtWindow. It only forwards the window-system
// events its owner needs.
class TopWidget : public QWidget {
 public:
  TopWidget(QtWindow* owner, Qt::WindowFlags flags);
  // The owner is going away; events arriving before the widget itself is
  // deleted are dropped.
  void Detach() { owner_ = nullptr; }
  QtWindow* Owner() const { return owner_; }
  // The native window and the buffers Qt draws it in go; the next show
  // makes them again.
  void ReleaseNativeWindow() { destroy(); }

  // The window of ours a Qt window belongs to, or null.
  static QtWindow* OwnerOf(QWindow* window);

 protected:
  bool event(QEvent* event) override;
  void closeEvent(QCloseEvent* event) override;
  void moveEvent(QMoveEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;

 private:
  QtWindow* owner_;
};

// A top-level window. Frameless windows without a taskbar entry (the bar,
// the menu, the tabs) bypass the window manager (override-redirect): only
// then can they stand partly or wholly above the screen, and they never
// get the focus or a taskbar entry from it; the program raises them and
// gives them the focus itself. Frameless windows with a taskbar entry (the
// message window) and the framed dialogs are managed.
class QtWindow : public Window {
 public:
  // japaneseFaces as for FontFor: the dialogs' controls use them. tips:
  // where the window's surfaces show their tool tips; null: Qt's.
  QtWindow(const WindowOptions& options, HandlerGate& gate, X11& x11,
           const std::vector<std::string>& japaneseFaces = {}, TipWindow* tips = nullptr);
  ~QtWindow() override;
  QtWindow(const QtWindow&) = delete;
  QtWindow& operator=(const QtWindow&) = delete;

  int Left() const override { return left_; }
  int Top() const override { return top_; }
  int Width() const override { return width_; }
  int Height() const override { return height_; }
  void Move(int left, int top) override;
  void Resize(int width, int height) override;

  void Show() override;
  void Hide() override;
  bool Visible() const override;
  void SetTopmost(int flag) override;
  void BeginDrag() override;
  void TakeFocus() override;
  void StepBelow(bool below) override;

  std::unique_ptr<SurfaceView> CreateSurfaceView(Surface& surface) override;
  std::unique_ptr<Controls> CreateControls() override;

  QWidget* Widget() const { return widget_; }
  X11& Xlib() const { return x11_; }
  bool BypassesWindowManager() const { return bypass_; }
  // A view of this window kept a refresh back while the window lay wholly
  // outside the screens; it comes with the move that brings it back.
  void RefreshDeferred() { refreshDeferred_ = true; }
  bool Dragging() const { return drag_ != nullptr; }

  // From TopWidget and the key preview.
  void CloseRequested();
  void MovedBySystem(QPoint position);
  void Pressed(QPointF globalPosition);
  void Released();
  void KeyPressed(int virtualKey);
  // The window became the active one, or is no longer.
  void Activated() { givingFocusAway_ = false; }
  void Deactivated();
  // The program gives the focus to another program's window itself: the
  // deactivation that follows is not reported.
  void GivingFocusAway() { givingFocusAway_ = true; }

 private:
  class DragTracker;

  void Request(QPoint position);
  void Shown();
  void EndDrag();

  HandlerGate& gate_;
  X11& x11_;
  TipWindow* tips_;
  TopWidget* widget_;
  bool bypass_;
  bool taskbarEntry_;
  bool onEveryDesktop_;
  bool topmost_ = false;
  int left_, top_, width_, height_;
  // The last place and size asked of the window system, in pixels.
  QPoint requestedPos_;
  QSize requestedSize_;
  // The last places asked of the window system: a move event to one of
  // them is a late report of our own request, not a move by the user.
  std::deque<QPoint> recentMoves_;
  std::unique_ptr<DragTracker> drag_;
  // Where the press now held down happened, in global pixels.
  std::optional<QPointF> pressPosition_;
  bool refreshDeferred_ = false;
  bool givingFocusAway_ = false;
};

// Whether a top-level area, in global pixels, lies wholly outside every
// screen: nothing drawn there can be seen.
bool OutsideScreens(const QRect& area);

class QtTimer : public Timer {
 public:
  using SteadyNow = platform::SteadyNow;

  QtTimer(HandlerGate& gate, int milliseconds, bool enabled, std::function<void()> onTick,
          SteadyNow now = std::chrono::steady_clock::now);
  ~QtTimer() override;

  void SetEnabled(bool enabled) override;
  bool Enabled() const override { return state_.Enabled(); }
  void SetInterval(int milliseconds) override;
  int Interval() const override { return state_.Interval(); }
  void Sleep() override;
  std::int64_t Wake() override;
  bool Asleep() const override { return state_.Asleep(); }

 private:
  void Apply(const TimerCommand& command);

  // Shared with the tick, which may destroy the timer it belongs to.
  struct TickState {
    bool ticking = false;
  };

  HandlerGate& gate_;
  std::function<void()> onTick_;
  SteadyNow now_;
  QTimer* timer_;
  std::shared_ptr<TickState> tick_;
  TimerState state_;
};

class QtWindowSystem : public WindowSystem {
 public:
  QtWindowSystem(HandlerGate& gate, KeyboardState& keyboard, X11& x11);
  ~QtWindowSystem() override;

  std::unique_ptr<Window> CreateWindow(const WindowOptions& options) override;
  std::unique_ptr<Timer> CreateTimer(int milliseconds, bool enabled,
                                     std::function<void()> onTick) override;
  Color SystemColorOf(SystemColor which) override;
  std::string GrabShortcut(const KeyChord& chord) override;
  void NoteFocusOwner() override;
  void GiveFocusBack() override;

  // The installed Japanese faces for the dialogs' controls (FontFor).
  void SetJapaneseFaces(std::vector<std::string> faces) { japaneseFaces_ = std::move(faces); }
  // Where the surfaces show their tool tips.
  void SetTips(TipWindow* tips) { tips_ = tips; }

 private:
  HandlerGate& gate_;
  KeyboardState& keyboard_;
  X11& x11_;
  std::vector<std::string> japaneseFaces_;
  TipWindow* tips_ = nullptr;
  // Made when a shortcut is asked for.
  std::unique_ptr<X11Shortcut> shortcut_;
};

}  // namespace platform::qt
