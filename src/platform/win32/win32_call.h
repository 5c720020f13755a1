#pragma once

#include <windows.h>

namespace platform::win32 {

// A second copy started on the same settings folder calls the first by
// posting CallMessage() to the first's window of this class; that window
// raises Process::onCalledByAnotherCopy.
inline constexpr const wchar_t* kCalledWindowClass = L"MendleLaunchCalled";
inline UINT CallMessage() {
  return ::RegisterWindowMessageW(L"MendleLaunch.ShowYourself");
}

}  // namespace platform::win32
