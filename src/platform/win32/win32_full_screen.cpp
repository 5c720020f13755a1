// SPDX-License-Identifier: MIT
#include "platform/win32/win32_full_screen.h"

#include <shellapi.h>

#include <cwchar>

#include "platform/win32/win32_call.h"

namespace platform::win32 {

namespace {

// The desktop covers its monitor too, and is no full-screen program.
bool IsDesktop(HWND window) {
  if (window == GetDesktopWindow() || window == GetShellWindow()) return true;
  wchar_t name[32] = {};
  GetClassNameW(window, name, 32);
  return std::wcscmp(name, L"Progman") == 0 || std::wcscmp(name, L"WorkerW") == 0;
}

bool CoversPrimaryMonitor(HWND window) {
  const HMONITOR monitor = MonitorFromWindow(window, MONITOR_DEFAULTTONULL);
  if (!monitor || monitor != MonitorFromPoint(POINT{0, 0}, MONITOR_DEFAULTTOPRIMARY)) return false;
  MONITORINFO info{};
  info.cbSize = sizeof info;
  RECT place{};
  if (!GetMonitorInfoW(monitor, &info) || !GetWindowRect(window, &place)) return false;
  const RECT& m = info.rcMonitor;
  return place.left <= m.left && place.top <= m.top && place.right >= m.right &&
         place.bottom >= m.bottom;
}

// The event brings no pointer of ours: the backend's hidden window is found
// by its class among this process's windows.
void CALLBACK ForegroundChanged(HWINEVENTHOOK, DWORD, HWND, LONG, LONG, DWORD, DWORD) {
  for (HWND w = FindWindowExW(nullptr, nullptr, kCalledWindowClass, nullptr); w;
       w = FindWindowExW(nullptr, w, kCalledWindowClass, nullptr)) {
    DWORD process = 0;
    GetWindowThreadProcessId(w, &process);
    if (process == GetCurrentProcessId()) {
      PostMessageW(w, ForegroundMessage(), 0, 0);
      return;
    }
  }
}

}  // namespace

bool ForegroundIsFullScreen() {
  QUERY_USER_NOTIFICATION_STATE state{};
  if (SUCCEEDED(SHQueryUserNotificationState(&state)) &&
      (state == QUNS_BUSY || state == QUNS_RUNNING_D3D_FULL_SCREEN ||
       state == QUNS_PRESENTATION_MODE))
    return true;
  const HWND window = GetForegroundWindow();
  if (!window || IsDesktop(window)) return false;
  DWORD process = 0;
  GetWindowThreadProcessId(window, &process);
  // Our own windows (the settings, a message box) are never full-screen.
  if (process == GetCurrentProcessId()) return false;
  return CoversPrimaryMonitor(window);
}

UINT ForegroundMessage() {
  return RegisterWindowMessageW(L"MendleLaunch.ForegroundChanged");
}

ForegroundWatch::ForegroundWatch()
    : hook_(SetWinEventHook(EVENT_SYSTEM_FOREGROUND, EVENT_SYSTEM_FOREGROUND, nullptr,
                            ForegroundChanged, 0, 0, WINEVENT_OUTOFCONTEXT)) {}

ForegroundWatch::~ForegroundWatch() {
  if (hook_) UnhookWinEvent(hook_);
}

}  // namespace platform::win32
