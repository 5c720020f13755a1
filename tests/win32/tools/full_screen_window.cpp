// SPDX-License-Identifier: MIT
// Another program's window for the Windows end-to-end tests of a full-screen
// game or video: a window of one colour that takes the foreground, over the
// whole primary monitor when started with "full", else a small ordinary one.
//   full_screen_window.exe [full]
#include <windows.h>

#include <cwchar>

namespace {

LRESULT CALLBACK WindowProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_DESTROY) {
    PostQuitMessage(0);
    return 0;
  }
  return DefWindowProcW(hwnd, message, wParam, lParam);
}

}  // namespace

int WINAPI wWinMain(HINSTANCE instance, HINSTANCE, PWSTR commandLine, int) {
  const bool full = std::wcsstr(commandLine, L"full") != nullptr;
  WNDCLASSW type{};
  type.lpfnWndProc = WindowProc;
  type.hInstance = instance;
  type.hbrBackground = CreateSolidBrush(RGB(20, 120, 60));
  type.lpszClassName = L"FullScreenWindow";
  RegisterClassW(&type);
  const int width = GetSystemMetrics(SM_CXSCREEN), height = GetSystemMetrics(SM_CYSCREEN);
  HWND window =
      full ? CreateWindowExW(0, type.lpszClassName, L"full screen window", WS_POPUP, 0, 0, width,
                             height, nullptr, nullptr, instance, nullptr)
           : CreateWindowExW(0, type.lpszClassName, L"full screen window", WS_OVERLAPPEDWINDOW, 200,
                             300, 320, 200, nullptr, nullptr, instance, nullptr);
  ShowWindow(window, SW_SHOW);
  SetForegroundWindow(window);
  MSG message;
  while (GetMessageW(&message, nullptr, 0, 0) > 0) {
    TranslateMessage(&message);
    DispatchMessageW(&message);
  }
  return 0;
}
