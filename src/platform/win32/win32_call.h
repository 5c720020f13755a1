// SPDX-License-Identifier: MIT
#pragma once

#include <windows.h>

namespace platform::win32 {

// A second copy started on the same settings folder calls the first by
// posting CallMessage() to the first's hidden application window (of this
// class), which raises Process::onCalledByAnotherCopy.
inline constexpr const wchar_t* kCalledWindowClass = L"MendleLaunchApp";
inline UINT CallMessage() {
  return ::RegisterWindowMessageW(L"MendleLaunch.ShowYourself");
}

}  // namespace platform::win32
