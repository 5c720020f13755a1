// SPDX-License-Identifier: MIT
#pragma once

#include "platform/win32/win32_api.h"

#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <unordered_map>

#include "platform/timer_state.h"
#include "platform/win32/win32_context.h"
#include "platform/window.h"

namespace platform::win32 {

// A top-level window. Borderless windows are WS_POPUP; those without a
// taskbar entry (the bar, the menu, the tabs) are tool windows, the message
// window has WS_EX_APPWINDOW. Places are the outer window's, sizes the
// client area's, as on the other backends.
class Win32Window : public Window {
 public:
  Win32Window(Context& context, const WindowOptions& options);
  ~Win32Window() override;
  Win32Window(const Win32Window&) = delete;
  Win32Window& operator=(const Win32Window&) = delete;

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

  HWND Handle() const { return hwnd_; }
  // The window of ours behind a native top-level window, or null.
  static Win32Window* FromHandle(HWND hwnd);
  // A view kept a refresh back while the window lay outside the screen.
  void RefreshDeferred() { refreshDeferred_ = true; }
  bool HasControls() const { return hasControls_; }
  void KeyPressed(int virtualKey);

  static LRESULT CALLBACK WindowProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);

 private:
  LRESULT Handle(UINT message, WPARAM wParam, LPARAM lParam);
  void PlaceNative();
  void PositionChanged(const WINDOWPOS& position);
  void Activated(bool active, HWND next);
  // Tells the views: a drawn menu opens and closes with its window.
  void ShownOrHidden(const WINDOWPOS& position);
  SIZE OuterSize() const;
  void StartDrag();

  Context& context_;
  HWND hwnd_ = nullptr;
  DWORD style_ = 0;
  DWORD exStyle_ = 0;
  bool takesFocus_ = false;
  bool topmost_ = false;
  bool hasControls_ = false;
  bool refreshDeferred_ = false;
  // Inside our own SetWindowPos: its report is no move by the user.
  bool placing_ = false;
  int left_, top_, width_, height_;
};

// Puts a new child window above its older siblings: what is made later
// covers what was made before, as on the other backends (the menu's strip
// over its rows).
void StackOnTop(HWND child);

// Whether a screen rectangle lies wholly outside the desktop: nothing drawn
// there can be seen.
bool OutsideScreen(const RECT& area);

class Win32WindowSystem;

// The interval SetTimer is given: Windows raises any shorter than
// USER_TIMER_MINIMUM (10 ms) to it, and takes no zero, so the program asks
// for the tick it gets (a 1-ms poll ticks every 10 ms).
UINT SetTimerInterval(int milliseconds);

// A SetTimer timer on the backend's window. WM_TIMER never piles up, and a
// tick that would come inside another handler (a modal dialog's loop) is
// dropped, as the logic's timers never run inside one another.
class Win32Timer : public Timer {
 public:
  using SteadyNow = platform::SteadyNow;

  Win32Timer(Win32WindowSystem& system, Context& context, int milliseconds, bool enabled,
             std::function<void()> onTick, SteadyNow now = std::chrono::steady_clock::now);
  ~Win32Timer() override;

  void SetEnabled(bool enabled) override;
  bool Enabled() const override { return state_.Enabled(); }
  void SetInterval(int milliseconds) override;
  int Interval() const override { return state_.Interval(); }
  void Sleep() override;
  std::int64_t Wake() override;
  bool Asleep() const override { return state_.Asleep(); }

  void Fire();

 private:
  void Apply(const TimerCommand& command);

  Win32WindowSystem& system_;
  Context& context_;
  std::function<void()> onTick_;
  SteadyNow now_;
  UINT_PTR id_;
  TimerState state_;
};

class Win32WindowSystem : public WindowSystem {
 public:
  explicit Win32WindowSystem(Context& context);
  ~Win32WindowSystem() override;

  std::unique_ptr<Window> CreateWindow(const WindowOptions& options) override;
  std::unique_ptr<Timer> CreateTimer(int milliseconds, bool enabled,
                                     std::function<void()> onTick) override;
  Color SystemColorOf(SystemColor which) override;
  std::string GrabShortcut(const KeyChord& chord) override;
  void NoteFocusOwner() override;
  void GiveFocusBack() override;

  // From the backend's window.
  void TimerMessage(UINT_PTR id);
  void HotKeyMessage(WPARAM id);
  UINT_PTR AddTimer(Win32Timer* timer);
  void RemoveTimer(UINT_PTR id);

 private:
  Context& context_;
  std::unordered_map<UINT_PTR, Win32Timer*> timers_;
  UINT_PTR nextTimerId_ = 1;
  bool shortcutHeld_ = false;
  HWND focusOwner_ = nullptr;
  void ReleaseShortcut();
};

// Registers the window classes of the backend, the top-level windows with
// the program's icons (or the system's when null); call once per process.
void RegisterWindowClasses(HINSTANCE instance, HICON large, HICON small);
inline constexpr wchar_t kTopWindowClass[] = L"MendleLaunchWindow";
inline constexpr wchar_t kSurfaceClass[] = L"MendleLaunchSurface";
inline constexpr wchar_t kImageBoxClass[] = L"MendleLaunchImage";

}  // namespace platform::win32
