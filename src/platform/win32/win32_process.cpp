// SPDX-License-Identifier: MIT
#include "platform/win32/win32_process.h"

#include <windows.h>

#include <cstdio>
#include <vector>

#include "platform/win32/wide.h"

namespace platform::win32 {

double Win32Clock::SecondsSinceMidnight() {
  SYSTEMTIME now;
  ::GetLocalTime(&now);
  return now.wHour * 3600.0 + now.wMinute * 60.0 + now.wSecond + now.wMilliseconds / 1000.0;
}

std::string FolderOf(const std::string& path) {
  const std::size_t cut = path.find_last_of("\\/");
  if (cut == std::string::npos) return ".";
  // "C:\x.exe" lies in "C:\", not in "C:" (the current folder of drive C).
  if (cut == 2 && path[1] == ':') return path.substr(0, 3);
  return path.substr(0, cut);
}

unsigned Win32Process::AnsiCodePage() const {
  return ::GetACP();
}

std::string Win32Process::AppPath() {
  // A path may be longer than MAX_PATH: grow until it fits.
  std::vector<wchar_t> buffer(MAX_PATH);
  for (;;) {
    const DWORD length =
        ::GetModuleFileNameW(nullptr, buffer.data(), static_cast<DWORD>(buffer.size()));
    if (length == 0) return ".";
    if (length < buffer.size()) return FolderOf(Narrow(std::wstring_view(buffer.data(), length)));
    buffer.resize(buffer.size() * 2);
  }
}

void Win32Process::ExitNow() {
  std::fflush(nullptr);
  ::ExitProcess(static_cast<UINT>(exitStatus));
}

}  // namespace platform::win32
