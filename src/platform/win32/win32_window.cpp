// SPDX-License-Identifier: MIT
#include "platform/win32/win32_window.h"

#include <algorithm>
#include <utility>

#include "platform/win32/wide.h"
#include "platform/win32/win32_controls.h"
#include "platform/win32/win32_surface_view.h"
#include "platform/win32/win32_tooltip.h"
#include "platform/win32/win32_watched_places.h"

namespace platform::win32 {

namespace {

// Later code tests these bits: WS_POPUP rules out placement by the system, and WS_CAPTION makes
// OuterSize add a frame.
DWORD StyleFor(const WindowOptions& options) {
  switch (options.frame) {
    case WindowFrame::ToolWindow:
    case WindowFrame::FixedDialog:
      // Overlapped, not popup: only those may be placed by the system.
      return WS_OVERLAPPED | WS_CAPTION | WS_SYSMENU | WS_CLIPCHILDREN;
    case WindowFrame::None:
      break;
  }
  return WS_POPUP | WS_CLIPCHILDREN;
}

DWORD ExStyleFor(const WindowOptions& options) {
  // Without a taskbar entry a window must be a tool window, or the taskbar
  // lists it all the same; the chooser is one by its frame too.
  DWORD ex = options.taskbarEntry ? WS_EX_APPWINDOW : WS_EX_TOOLWINDOW;
  if (options.frame == WindowFrame::ToolWindow) ex |= WS_EX_TOOLWINDOW;
  if (options.frame == WindowFrame::FixedDialog) ex |= WS_EX_DLGMODALFRAME;
  // Tab moves through the controls of a framed window.
  if (options.frame != WindowFrame::None) ex |= WS_EX_CONTROLPARENT;
  return ex;
}

constexpr UINT kQuietPlace = SWP_NOZORDER | SWP_NOACTIVATE | SWP_NOOWNERZORDER;

void StackOurTopmostUnder(HWND top) {
  // HWND_TOPMOST alone is not enough: a window already first in the
  // z-order is left where the screen shows it, and under Wine a tab mapped
  // again after the bar stays drawn over it. Each other topmost window of
  // ours is put explicitly after the one above it, in the order they stand.
  struct Chain {
    HWND top;
    HWND previous;
  } chain{top, top};
  EnumThreadWindows(
      GetCurrentThreadId(),
      [](HWND other, LPARAM data) -> BOOL {
        auto& c = *reinterpret_cast<Chain*>(data);
        const bool topmost = (GetWindowLongPtrW(other, GWL_EXSTYLE) & WS_EX_TOPMOST) != 0;
        if (other == c.top || !topmost || !IsWindowVisible(other) ||
            !Win32Window::FromHandle(other))
          return TRUE;
        SetWindowPos(other, c.previous, 0, 0, 0, 0,
                     SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE | SWP_NOOWNERZORDER);
        c.previous = other;
        return TRUE;
      },
      reinterpret_cast<LPARAM>(&chain));
}

}  // namespace

// Windows sends messages before CreateWindowExW returns, and they already reach Handle, so the
// fields must be set first.
Win32Window::Win32Window(Context& context, const WindowOptions& options)
    : context_(context),
      style_(StyleFor(options)),
      exStyle_(ExStyleFor(options)),
      takesFocus_(options.takesFocusOnShow),
      left_(options.left),
      top_(options.top),
      width_(options.width),
      height_(options.height) {
  const Dpi& dpi = context_.dpi;
  const SIZE outer = OuterSize();
  // A window the system places gets the place Windows gives any new
  // window (CW_USEDEFAULT works for overlapped windows only).
  const bool systemPlaces = options.placedBySystem && !(style_ & WS_POPUP);
  hwnd_ = CreateWindowExW(exStyle_, kTopWindowClass, Widen(options.caption).c_str(), style_,
                          systemPlaces ? CW_USEDEFAULT : dpi.TwipsToDevice(left_),
                          systemPlaces ? CW_USEDEFAULT : dpi.TwipsToDevice(top_), outer.cx,
                          outer.cy, nullptr, nullptr, context_.instance, this);
  RECT placed;
  // Reads back where the system put the window. Otherwise the first Resize, which places the
  // window by left_ and top_ too, would move it to the place in the options.
  if (systemPlaces && hwnd_ && GetWindowRect(hwnd_, &placed)) {
    left_ = dpi.DeviceToTwips(placed.left);
    top_ = dpi.DeviceToTwips(placed.top);
  }
}

Win32Window::~Win32Window() {
  if (!hwnd_) return;
  // From here on WindowProc hands this window's messages to DefWindowProcW, and FromHandle returns
  // null for it.
  SetWindowLongPtrW(hwnd_, GWLP_USERDATA, 0);
  // The logic may destroy a window inside one of its own events; Windows
  // lets a window be destroyed from inside its own window procedure.
  DestroyWindow(hwnd_);
}

// The class is checked first because the user data of a foreign window is not a Win32Window
// pointer. The result is also null for a window whose object is being destroyed.
Win32Window* Win32Window::FromHandle(HWND hwnd) {
  if (!hwnd) return nullptr;
  wchar_t name[64] = {};
  if (!GetClassNameW(hwnd, name, 64) || lstrcmpW(name, kTopWindowClass) != 0) return nullptr;
  return reinterpret_cast<Win32Window*>(GetWindowLongPtrW(hwnd, GWLP_USERDATA));
}

// width_ and height_ describe the client area: 3000 twips are 200 pixels at 96 DPI, and a
// captioned window gets its frame on top of that.
SIZE Win32Window::OuterSize() const {
  const Dpi& dpi = context_.dpi;
  RECT rect{0, 0, std::max(0, dpi.TwipsToDevice(width_)), std::max(0, dpi.TwipsToDevice(height_))};
  if (style_ & WS_CAPTION) AdjustWindowRectEx(&rect, style_, FALSE, exStyle_);
  return SIZE{rect.right - rect.left, rect.bottom - rect.top};
}

void Win32Window::PlaceNative() {
  const Dpi& dpi = context_.dpi;
  const SIZE outer = OuterSize();
  // SetWindowPos sends WM_WINDOWPOSCHANGED before it returns. The flag makes PositionChanged
  // ignore it, so the twips asked for are not replaced by rounded ones.
  placing_ = true;
  SetWindowPos(hwnd_, nullptr, dpi.TwipsToDevice(left_), dpi.TwipsToDevice(top_), outer.cx,
               outer.cy, kQuietPlace);
  placing_ = false;
}

void StackOnTop(HWND child) {
  if (child) {
    SetWindowPos(child, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
  }
}

// The virtual screen spans all monitors, and its origin is negative when one lies left of or above
// the primary. Touching edges do not count as common area: with a screen from 0 to 1920, a window
// starting at 1920 is outside.
bool OutsideScreen(const RECT& area) {
  const RECT screen{GetSystemMetrics(SM_XVIRTUALSCREEN), GetSystemMetrics(SM_YVIRTUALSCREEN),
                    GetSystemMetrics(SM_XVIRTUALSCREEN) + GetSystemMetrics(SM_CXVIRTUALSCREEN),
                    GetSystemMetrics(SM_YVIRTUALSCREEN) + GetSystemMetrics(SM_CYVIRTUALSCREEN)};
  RECT common;
  return !IntersectRect(&common, &area, &screen);
}

void Win32Window::Move(int left, int top) {
  left_ = left;
  top_ = top;
  PlaceNative();
  if (refreshDeferred_) {
    RECT rect;
    // Asks for the real place, since the system may not have put the window where it was told to.
    GetWindowRect(hwnd_, &rect);
    if (!OutsideScreen(rect)) {
      refreshDeferred_ = false;
      // The views are child windows, so invalidating the top window alone would not repaint them.
      RedrawWindow(hwnd_, nullptr, nullptr, RDW_INVALIDATE | RDW_ALLCHILDREN);
    }
  }
}

void Win32Window::Resize(int width, int height) {
  width_ = width;
  height_ = height;
  PlaceNative();
}

void Win32Window::ShownOrHidden(const WINDOWPOS& position) {
  if (position.flags & SWP_SHOWWINDOW) {
    ForEachView(hwnd_, [](Win32SurfaceView& view) { view.WindowShown(true); });
  } else if (position.flags & SWP_HIDEWINDOW) {
    ForEachView(hwnd_, [](Win32SurfaceView& view) { view.WindowShown(false); });
  }
}

// Converts back only a coordinate that really differs. At 96 DPI 100 twips are 6 2/3 pixels, so no
// whole pixel turns back into 100, and converting each time would change the stored place without
// a move.
void Win32Window::PositionChanged(const WINDOWPOS& position) {
  if (placing_ || (position.flags & SWP_NOMOVE)) return;
  const Dpi& dpi = context_.dpi;
  // The user dragged the window, or the window manager refused a place:
  // the place in twips follows, unless it is still the one asked for.
  if (position.x != dpi.TwipsToDevice(left_)) left_ = dpi.DeviceToTwips(position.x);
  if (position.y != dpi.TwipsToDevice(top_)) top_ = dpi.DeviceToTwips(position.y);
}

void Win32Window::Show() {
  ShowWindow(hwnd_, takesFocus_ ? SW_SHOW : SW_SHOWNOACTIVATE);
}

void Win32Window::Hide() {
  ShowWindow(hwnd_, SW_HIDE);
}

bool Win32Window::Visible() const {
  return IsWindowVisible(hwnd_) != FALSE;
}

void Win32Window::SetTopmost(int flag) {
  if (flag != 0 && flag != 1) return;
  topmost_ = flag == 1;
  // SWP_NOACTIVATE besides the flags the logic names: a window that must
  // not take the focus by appearing does not take it by being raised.
  UINT flags = SWP_NOMOVE | SWP_NOSIZE;
  if (!takesFocus_) flags |= SWP_NOACTIVATE;
  if (topmost_) flags |= SWP_SHOWWINDOW;
  SetWindowPos(hwnd_, topmost_ ? HWND_TOPMOST : HWND_NOTOPMOST, 0, 0, 0, 0, flags);
  if (topmost_) StackOurTopmostUnder(hwnd_);
}

void Win32Window::StepBelow(bool below) {
  // HWND_BOTTOM takes the window out of the topmost band too; coming back
  // it rejoins the band without being shown.
  topmost_ = !below;
  SetWindowPos(hwnd_, below ? HWND_BOTTOM : HWND_TOPMOST, 0, 0, 0, 0,
               SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
}

void Win32Window::BeginDrag() {
  // The move loop of WM_NCLBUTTONDOWN is modal; run inside the handler it
  // would hold every timer until the button is released.
  HWND hwnd = hwnd_;
  // Captures the handle and not this, because the window may be destroyed before the work runs.
  context_.afterHandler = [hwnd] {
    // The high bit says the button is down at this moment. If it has been released meanwhile, no
    // drag starts.
    if (!(GetAsyncKeyState(VK_LBUTTON) & 0x8000) || !IsWindow(hwnd)) return;
    // The view that got the press still holds the capture, which would keep the mouse from the
    // move loop.
    ReleaseCapture();
    // Posing as a press on the title bar lets Windows move even a window without a frame.
    SendMessageW(hwnd, WM_NCLBUTTONDOWN, HTCAPTION, 0);
  };
}

void Win32Window::TakeFocus() {
  SetForegroundWindow(hwnd_);
  SetFocus(hwnd_);
}

std::unique_ptr<SurfaceView> Win32Window::CreateSurfaceView(Surface& surface) {
  return std::make_unique<Win32SurfaceView>(context_, hwnd_, surface);
}

std::unique_ptr<Controls> Win32Window::CreateControls() {
  hasControls_ = true;
  return CreateWin32Controls(context_, hwnd_);
}

// The keys left for another program's window (next is null for one of
// another thread) when the user went there, not when the program gave them
// back itself.
void Win32Window::Activated(bool active, HWND next) {
  const HWND given = context_.focusGivenTo;
  context_.focusGivenTo = nullptr;
  if (active) return;
  DWORD process = 0;
  if (next) GetWindowThreadProcessId(next, &process);
  if (process == GetCurrentProcessId()) return;
  if (given && GetForegroundWindow() == given) return;
  Call(context_, onFocusLost);
}

void Win32Window::KeyPressed(int virtualKey) {
  Call(context_, onKeyDown, virtualKey);
}

LRESULT CALLBACK Win32Window::WindowProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_NCCREATE) {
    auto* create = reinterpret_cast<CREATESTRUCTW*>(lParam);
    auto* self = static_cast<Win32Window*>(create->lpCreateParams);
    self->hwnd_ = hwnd;
    SetWindowLongPtrW(hwnd, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(self));
  }
  auto* self = reinterpret_cast<Win32Window*>(GetWindowLongPtrW(hwnd, GWLP_USERDATA));
  // Some messages, such as WM_GETMINMAXINFO, arrive before WM_NCCREATE has stored the object.
  if (!self) return DefWindowProcW(hwnd, message, wParam, lParam);
  return self->Handle(message, wParam, lParam);
}

LRESULT Win32Window::Handle(UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_CLOSE:
      // Whether the window goes away is the logic's decision.
      Call(context_, onCloseRequest);
      return 0;
    case WM_MOUSEMOVE:
    case WM_MOUSELEAVE:
      PointerOver(context_, message == WM_MOUSEMOVE ? hwnd_ : nullptr);
      break;
    case WM_ACTIVATE:
      Activated(LOWORD(wParam) != WA_INACTIVE, reinterpret_cast<HWND>(lParam));
      break;
    case WM_SETFOCUS:
      ForEachView(hwnd_, [](Win32SurfaceView& view) { view.KeysArrived(); });
      break;
    case WM_WINDOWPOSCHANGED:
      ShownOrHidden(*reinterpret_cast<const WINDOWPOS*>(lParam));
      PositionChanged(*reinterpret_cast<const WINDOWPOS*>(lParam));
      break;
    case WM_DPICHANGED:
      // Where the program is aware of each monitor's scale; the places are
      // the logic's to give, not the suggested rectangle.
      if (context_.screensChanged) context_.screensChanged();
      return 0;
    case WM_NOTIFY:
      // The tips of the views and controls on this window print their text.
      if (LRESULT result = 0; ToolTip::Notified(*reinterpret_cast<NMHDR*>(lParam), result)) {
        return result;
      }
      break;
    case WM_COMMAND:
    case WM_CTLCOLORSTATIC:
    case WM_CTLCOLOREDIT:
    case WM_CTLCOLORBTN:
    case WM_CTLCOLORLISTBOX:
      if (LRESULT result = 0; ControlMessage(context_, message, wParam, lParam, result)) {
        return result;
      }
      break;
    default:
      break;
  }
  return DefWindowProcW(hwnd_, message, wParam, lParam);
}

UINT SetTimerInterval(int milliseconds) {
  return static_cast<UINT>(std::max(milliseconds, static_cast<int>(USER_TIMER_MINIMUM)));
}

Win32Timer::Win32Timer(Win32WindowSystem& system, Context& context, int milliseconds, bool enabled,
                       std::function<void()> onTick, SteadyNow now)
    : system_(system),
      context_(context),
      onTick_(std::move(onTick)),
      now_(std::move(now)),
      id_(system.AddTimer(this)),
      state_(milliseconds) {
  Apply(state_.SetEnabled(enabled, now_()));
}

Win32Timer::~Win32Timer() {
  if (state_.Running()) KillTimer(context_.appWindow, id_);
  system_.RemoveTimer(id_);
}

void Win32Timer::Apply(const TimerCommand& command) {
  switch (command.kind) {
    case TimerCommand::Kind::None:
      break;
    case TimerCommand::Kind::Start:
      SetTimer(context_.appWindow, id_, SetTimerInterval(command.milliseconds), nullptr);
      break;
    case TimerCommand::Kind::Stop:
      KillTimer(context_.appWindow, id_);
      break;
  }
}

void Win32Timer::Fire() {
  Apply(state_.Ticked(now_()));
  if (context_.gate.Busy()) return;
  // The tick may destroy this timer; nothing of it is touched afterwards.
  Call(context_, onTick_);
}

void Win32Timer::SetEnabled(bool enabled) {
  Apply(state_.SetEnabled(enabled, now_()));
}

void Win32Timer::SetInterval(int milliseconds) {
  // The interval it has already leaves its schedule, and a sleep, as they are.
  if (milliseconds == state_.Interval()) return;
  Apply(state_.SetInterval(milliseconds, now_()));
}

void Win32Timer::Sleep() {
  Apply(state_.Sleep());
}

std::int64_t Win32Timer::Wake() {
  const TimerState::Woken woken = state_.Wake(now_());
  Apply(woken.command);
  return woken.skipped;
}

Win32WindowSystem::Win32WindowSystem(Context& context) : context_(context) {
  context_.gate.beforeHandlers = [this] {
    if (onHandlerStart) {
      // Runs a copy, since the callback may replace onHandlerStart and would otherwise destroy the
      // function that is running.
      std::function<void()> hook = onHandlerStart;
      hook();
    }
  };
  context_.gate.afterHandlers = [this] {
    if (onHandlerDone) {
      std::function<void()> hook = onHandlerDone;
      hook();
    }
    if (context_.afterHandler) {
      // The work is taken out and the slot cleared before it runs: a drag enters a modal loop in
      // which other handlers can finish and come back here, and they must not start it again.
      std::function<void()> work = std::move(context_.afterHandler);
      context_.afterHandler = nullptr;
      work();
    }
  };
}

Win32WindowSystem::~Win32WindowSystem() {
  ReleaseShortcut();
  context_.gate.beforeHandlers = nullptr;
  context_.gate.afterHandlers = nullptr;
}

std::unique_ptr<Window> Win32WindowSystem::CreateWindow(const WindowOptions& options) {
  return std::make_unique<Win32Window>(context_, options);
}

std::unique_ptr<Timer> Win32WindowSystem::CreateTimer(int milliseconds, bool enabled,
                                                      std::function<void()> onTick) {
  return std::make_unique<Win32Timer>(*this, context_, milliseconds, enabled, std::move(onTick));
}

// The counter goes up with each timer, so a late tick of a removed timer cannot reach a newer one.
// The map does not own the timers; each takes itself out in its destructor.
UINT_PTR Win32WindowSystem::AddTimer(Win32Timer* timer) {
  const UINT_PTR id = nextTimerId_++;
  timers_[id] = timer;
  return id;
}

void Win32WindowSystem::RemoveTimer(UINT_PTR id) {
  timers_.erase(id);
}

void Win32WindowSystem::TimerMessage(UINT_PTR id) {
  auto it = timers_.find(id);
  if (it == timers_.end()) {
    // A tick already queued when its timer went away.
    KillTimer(context_.appWindow, id);
    return;
  }
  // The tick may destroy the timer and erase its entry, so the iterator must not be used after
  // this.
  it->second->Fire();
}

namespace {

// A COLORREF holds red in its lowest byte, the reverse of Color: 0x000000FF is pure red.
Color FromColorRef(COLORREF c) {
  return Rgb(GetRValue(c), GetGValue(c), GetBValue(c));
}

}  // namespace

Color Win32WindowSystem::SystemColorOf(SystemColor which) {
  switch (which) {
    case SystemColor::Menu:
      return FromColorRef(GetSysColor(COLOR_MENU));
    case SystemColor::ButtonFace:
      return FromColorRef(GetSysColor(COLOR_BTNFACE));
    case SystemColor::ActiveCaption:
      return FromColorRef(GetSysColor(COLOR_ACTIVECAPTION));
    case SystemColor::Window:
      return FromColorRef(GetSysColor(COLOR_WINDOW));
    case SystemColor::WindowText:
      return FromColorRef(GetSysColor(COLOR_WINDOWTEXT));
  }
  return kWhite;
}

void PointerOver(Context& context, HWND hwnd) {
  if (hwnd) {
    TRACKMOUSEEVENT leave{sizeof leave, TME_LEAVE, hwnd, 0};
    if (context.leaveCheckMs > 0) {
      // The hover, which nobody reads, sets how often Wine looks.
      leave.dwFlags |= TME_HOVER;
      leave.dwHoverTime = context.leaveCheckMs;
    }
    TrackMouseEvent(&leave);
  }
  if (context.pointerCrossed) context.pointerCrossed();
}

int ScreenDotsPerInch() {
  HDC screen = GetDC(nullptr);
  const int dpi = screen ? GetDeviceCaps(screen, LOGPIXELSX) : Dpi::kNormal;
  if (screen) ReleaseDC(nullptr, screen);
  return dpi;
}

void RegisterWindowClasses(HINSTANCE instance, HICON large, HICON small) {
  WNDCLASSEXW top{};
  top.cbSize = sizeof top;
  top.lpfnWndProc = Win32Window::WindowProc;
  top.hInstance = instance;
  top.hCursor = LoadCursorW(nullptr, IDC_ARROW);
  top.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1);
  // Without a painter, the icon the program's file carries, if any.
  top.hIcon = large ? large : LoadIconW(instance, MAKEINTRESOURCEW(1));
  top.hIconSm = small;
  top.lpszClassName = kTopWindowClass;
  RegisterClassExW(&top);
  RegisterSurfaceClasses(instance);
  RegisterWatchedPlaceClass(instance);
}

}  // namespace platform::win32
