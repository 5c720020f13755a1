// SPDX-License-Identifier: MIT
#include "platform/win32/win32_backend.h"
#include "platform/win32/win32_full_screen.h"

#include <commctrl.h>
#include <ole2.h>

#include "platform/win32/win32_call.h"
#include "platform/win32/win32_dialogs.h"
#include "platform/win32/win32_drag_watch.h"
#include "platform/win32/win32_icons.h"
#include "platform/win32/win32_input.h"
#include "platform/win32/win32_process.h"
#include "platform/win32/win32_shell.h"
#include "platform/win32/win32_sound.h"
#include "platform/win32/win32_text.h"
#include "platform/win32/win32_window.h"

namespace platform::win32 {

namespace {

// A second copy finds this one's window by its class to call it.
constexpr const wchar_t* kAppWindowClass = kCalledWindowClass;
// Posted to the backend's window to tell the logic of changed screens.
constexpr UINT kScreensChangedMessage = WM_APP + 1;

// The manifest declares the program DPI aware; a program without it (the
// tests) asks at run time, before the first window.
void BecomeDpiAware() {
  HMODULE user32 = GetModuleHandleW(L"user32.dll");
  using SetAware = BOOL(WINAPI*)();
  auto setAware = user32 ? reinterpret_cast<SetAware>(reinterpret_cast<void*>(
                               GetProcAddress(user32, "SetProcessDPIAware")))
                         : nullptr;
  if (setAware) setAware();
}

void RegisterAppClass(HINSTANCE instance) {
  WNDCLASSEXW app{};
  app.cbSize = sizeof app;
  app.lpfnWndProc = Win32Backend::AppWindowProc;
  app.hInstance = instance;
  app.lpszClassName = kAppWindowClass;
  RegisterClassExW(&app);
}

}  // namespace

HICON IconOf(const IconPicture& picture) {
  const int size = picture.size;
  if (size <= 0 || picture.rgba.size() != static_cast<std::size_t>(size) * size * 4) return nullptr;
  BITMAPV5HEADER header{};
  header.bV5Size = sizeof header;
  header.bV5Width = size;
  header.bV5Height = -size;
  header.bV5Planes = 1;
  header.bV5BitCount = 32;
  header.bV5Compression = BI_BITFIELDS;
  header.bV5RedMask = 0x00FF0000;
  header.bV5GreenMask = 0x0000FF00;
  header.bV5BlueMask = 0x000000FF;
  header.bV5AlphaMask = 0xFF000000;
  void* bits = nullptr;
  HDC screen = GetDC(nullptr);
  HBITMAP color = CreateDIBSection(screen, reinterpret_cast<BITMAPINFO*>(&header), DIB_RGB_COLORS,
                                   &bits, nullptr, 0);
  ReleaseDC(nullptr, screen);
  if (!color) return nullptr;
  auto* out = static_cast<std::uint8_t*>(bits);
  for (std::size_t i = 0; i < picture.rgba.size(); i += 4) {
    out[i] = picture.rgba[i + 2];
    out[i + 1] = picture.rgba[i + 1];
    out[i + 2] = picture.rgba[i];
    out[i + 3] = picture.rgba[i + 3];
  }
  // With an alpha channel the mask only has to exist.
  HBITMAP mask = CreateBitmap(size, size, 1, 1, nullptr);
  ICONINFO info{TRUE, 0, 0, mask, color};
  HICON icon = CreateIconIndirect(&info);
  DeleteObject(mask);
  DeleteObject(color);
  return icon;
}

Win32Backend::Win32Backend(HINSTANCE instance, const IconPainter& programIcon) {
  BecomeDpiAware();
  context_.instance = instance;
  context_.dpi = Dpi(ScreenDotsPerInch());
  // A leave noticed late would keep a sleeping poll asleep that long.
  if (RunningUnderWine()) context_.leaveCheckMs = USER_TIMER_MINIMUM;
  // The shell's icons and the imaging component are COM; drops need OLE.
  oleStarted_ = SUCCEEDED(OleInitialize(nullptr));
  context_.dragWatch = CreateDragWatch(oleStarted_, [this] {
    if (context_.pointerCrossed) context_.pointerCrossed();
  });
  INITCOMMONCONTROLSEX controls{sizeof controls, ICC_STANDARD_CLASSES | ICC_WIN95_CLASSES};
  InitCommonControlsEx(&controls);
  if (programIcon) {
    largeIcon_ = IconOf(programIcon(GetSystemMetrics(SM_CXICON)));
    smallIcon_ = IconOf(programIcon(GetSystemMetrics(SM_CXSMICON)));
  }
  RegisterWindowClasses(instance, largeIcon_, smallIcon_);
  RegisterAppClass(instance);
  callMessage_ = CallMessage();
  // A hidden top-level window rather than a message-only one: only
  // top-level windows hear of the session's end, and a popup menu needs a
  // window that can be in the foreground.
  context_.appWindow = CreateWindowExW(WS_EX_TOOLWINDOW, kAppWindowClass, L"Mendle Launch",
                                       WS_POPUP, 0, 0, 0, 0, nullptr, nullptr, instance, this);

  context_.screensChanged = [this] { ScreensChanged(); };
  windows_ = std::make_unique<Win32WindowSystem>(context_);
  screen_ = std::make_unique<Win32Screen>(context_);
  input_ = std::make_unique<Win32Input>(context_);
  text_ = std::make_unique<Win32TextRenderer>(context_.dpi.DeviceScale());
  pictures_ = CreateWin32Pictures();
  icons_ = CreateWin32Icons(context_.dpi.DeviceScale());
  dialogs_ = CreateWin32Dialogs(context_);
  auto shell = std::make_unique<Win32Shell>();
  shell->SetOwner(context_.appWindow);
  shell_ = std::move(shell);
  sound_ = std::make_unique<Win32Sound>();
  clock_ = std::make_unique<Win32Clock>();
  process_ = std::make_unique<Win32Process>();
  services_ =
      std::make_unique<Platform>(Platform{*windows_, *screen_, *input_, *text_, *pictures_, *icons_,
                                          *dialogs_, *shell_, *sound_, *clock_, *process_});
  foregroundMessage_ = ForegroundMessage();
  foregroundWatch_ = std::make_unique<ForegroundWatch>();
  screen_->UpdateFullScreen(false);
}

Win32Backend::~Win32Backend() {
  foregroundWatch_.reset();
  services_.reset();
  process_.reset();
  input_.reset();
  windows_.reset();
  if (context_.appWindow) {
    SetWindowLongPtrW(context_.appWindow, GWLP_USERDATA, 0);
    DestroyWindow(context_.appWindow);
  }
  if (context_.dragWatch) context_.dragWatch->Release();
  if (oleStarted_) OleUninitialize();
  if (largeIcon_) DestroyIcon(largeIcon_);
  if (smallIcon_) DestroyIcon(smallIcon_);
}

LRESULT CALLBACK Win32Backend::AppWindowProc(HWND hwnd, UINT message, WPARAM wParam,
                                             LPARAM lParam) {
  if (message == WM_NCCREATE) {
    auto* create = reinterpret_cast<CREATESTRUCTW*>(lParam);
    SetWindowLongPtrW(hwnd, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(create->lpCreateParams));
  }
  auto* self = reinterpret_cast<Win32Backend*>(GetWindowLongPtrW(hwnd, GWLP_USERDATA));
  if (!self || !self->windows_) return DefWindowProcW(hwnd, message, wParam, lParam);
  return self->HandleAppMessage(message, wParam, lParam);
}

void Win32Backend::ScreensChanged() {
  // Windows sends the change to every top-level window, and the screens'
  // metrics are settled once those messages have been handled.
  if (screenReportPending_ || !context_.appWindow) return;
  screenReportPending_ = PostMessageW(context_.appWindow, kScreensChangedMessage, 0, 0) != FALSE;
}

LRESULT Win32Backend::HandleAppMessage(UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == foregroundMessage_ && foregroundMessage_ != 0) {
    screen_->UpdateFullScreen(true);
    return 0;
  }
  if (message == callMessage_) {
    // A second copy started on our settings folder: it asks us to show
    // ourselves, then ends.
    if (process_) Call(context_, process_->onCalledByAnotherCopy);
    return 0;
  }
  switch (message) {
    case WM_TIMER:
      windows_->TimerMessage(wParam);
      return 0;
    case WM_DISPLAYCHANGE:
      ScreensChanged();
      return 0;
    case kScreensChangedMessage:
      screenReportPending_ = false;
      if (screen_) Call(context_, screen_->onChanged);
      return 0;
    case WM_HOTKEY:
      windows_->HotKeyMessage(wParam);
      return 0;
    case WM_INPUT:
      input_->RawInput(reinterpret_cast<HRAWINPUT>(lParam));
      break;  // DefWindowProc cleans up after the raw input
    case WM_QUERYENDSESSION:
      return TRUE;
    case WM_ENDSESSION:
      // The session ends once this returns: save now, as on SIGTERM.
      if (wParam) Terminate();
      return 0;
    case WM_CLOSE:
      // A polite end from outside (taskkill without /f).
      Terminate();
      return 0;
    default:
      break;
  }
  return DefWindowProcW(context_.appWindow, message, wParam, lParam);
}

void Win32Backend::Terminate() {
  if (process_) Call(context_, process_->onTerminate);
}

void DispatchOne(MSG& message) {
  if (message.message == WM_KEYDOWN || message.message == WM_SYSKEYDOWN) {
    // The key preview: a window hears of a key before its child controls.
    if (Win32Window* window = Win32Window::FromHandle(GetAncestor(message.hwnd, GA_ROOT))) {
      window->KeyPressed(static_cast<int>(message.wParam));
    }
  }
  // The preview may have closed the window.
  HWND root = message.hwnd ? GetAncestor(message.hwnd, GA_ROOT) : nullptr;
  Win32Window* window = Win32Window::FromHandle(root);
  if (window && window->HasControls() && IsDialogMessageW(root, &message)) return;
  TranslateMessage(&message);
  DispatchMessageW(&message);
}

int Win32Backend::Run() {
  MSG message;
  BOOL got;
  while ((got = GetMessageW(&message, nullptr, 0, 0)) > 0) DispatchOne(message);
  return got == 0 ? static_cast<int>(message.wParam) : 1;
}

void Win32Backend::RunPending() {
  MSG message;
  while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
    if (message.message == WM_QUIT) {
      PostQuitMessage(static_cast<int>(message.wParam));
      return;
    }
    DispatchOne(message);
  }
}

}  // namespace platform::win32
