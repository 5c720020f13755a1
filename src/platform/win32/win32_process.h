// SPDX-License-Identifier: MIT
#pragma once

#include <string>

#include "platform/process.h"

namespace platform::win32 {

class Win32Clock : public Clock {
 public:
  // Local time, to the millisecond.
  double SecondsSinceMidnight() override;
};

// The process words on Win32. onTerminate and onCalledByAnotherCopy are
// raised by the backend's windows (WM_QUERYENDSESSION / WM_ENDSESSION and
// CallMessage()); this class only answers and ends.
class Win32Process : public Process {
 public:
  // New settings files as Windows installations write them.
  Win32Process() { plainFileEncoding = TextEncoding::Cp932; }
  // GetACP: 932 on a Japanese Windows (and under Wine in a Japanese locale).
  unsigned AnsiCodePage() const override;
  // The folder of the .exe (GetModuleFileNameW), whatever its length.
  std::string AppPath() override;
  // Flushes standard output and error and ends the process with status 0
  // without running any destructor or handler.
  [[noreturn]] void ExitNow() override;
};

// The folder of a module path, without a trailing separator; a drive's
// root keeps its separator ("C:\").
std::string FolderOf(const std::string& path);

}  // namespace platform::win32
