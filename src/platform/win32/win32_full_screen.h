// SPDX-License-Identifier: MIT
#pragma once

#include <windows.h>

namespace platform::win32 {

// Whether the foreground window is another program's and covers the whole
// primary monitor (the bar's screen), or the shell says that a full-screen
// or presentation program runs (SHQueryUserNotificationState).
bool ForegroundIsFullScreen();

// The message the foreground watch posts to the backend's hidden window.
UINT ForegroundMessage();

// Hears of each change of the foreground window (SetWinEventHook of
// EVENT_SYSTEM_FOREGROUND, out of context: the events come through this
// thread's message loop) and posts ForegroundMessage() to appWindow. No
// timer: nothing runs while the foreground stays.
class ForegroundWatch {
 public:
  ForegroundWatch();
  ~ForegroundWatch();
  ForegroundWatch(const ForegroundWatch&) = delete;
  ForegroundWatch& operator=(const ForegroundWatch&) = delete;

 private:
  HWINEVENTHOOK hook_ = nullptr;
};

}  // namespace platform::win32
