// SPDX-License-Identifier: MIT
// Started by the end-to-end tests under Wine: changes the primary
// display's resolution as the display settings do,
//   change_display.exe <width> <height>
// and writes "changed WxH" or "failed N" into display.txt beside itself.
#include <windows.h>
// After windows.h, which it needs.
#include <shellapi.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

int WINAPI wWinMain(HINSTANCE, HINSTANCE, PWSTR, int) {
  int count = 0;
  wchar_t** arguments = ::CommandLineToArgvW(::GetCommandLineW(), &count);
  if (arguments == nullptr || count != 3) return 2;
  DEVMODEW mode{};
  mode.dmSize = sizeof mode;
  mode.dmPelsWidth = static_cast<DWORD>(std::wcstol(arguments[1], nullptr, 10));
  mode.dmPelsHeight = static_cast<DWORD>(std::wcstol(arguments[2], nullptr, 10));
  mode.dmFields = DM_PELSWIDTH | DM_PELSHEIGHT;
  ::LocalFree(arguments);
  const LONG result = ::ChangeDisplaySettingsExW(nullptr, &mode, nullptr, 0, nullptr);
  char text[64];
  if (result == DISP_CHANGE_SUCCESSFUL) {
    std::snprintf(text, sizeof text, "changed %dx%d", ::GetSystemMetrics(SM_CXSCREEN),
                  ::GetSystemMetrics(SM_CYSCREEN));
  } else {
    std::snprintf(text, sizeof text, "failed %ld", result);
  }
  std::wstring target(MAX_PATH * 4, L'\0');
  const DWORD length = ::GetModuleFileNameW(nullptr, target.data(), MAX_PATH * 4);
  target.resize(length);
  target = target.substr(0, target.find_last_of(L'\\') + 1) + L"display.txt";
  HANDLE file = ::CreateFileW(target.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS,
                              FILE_ATTRIBUTE_NORMAL, nullptr);
  if (file == INVALID_HANDLE_VALUE) return 1;
  DWORD written = 0;
  ::WriteFile(file, text, static_cast<DWORD>(std::strlen(text)), &written, nullptr);
  ::CloseHandle(file);
  return result == DISP_CHANGE_SUCCESSFUL ? 0 : 1;
}
