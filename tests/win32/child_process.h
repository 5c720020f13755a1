// SPDX-License-Identifier: MIT
#pragma once

#include <windows.h>

#include <string>
#include <vector>

namespace platform::win32::testing {

// A program a test starts, killed (without any clean-up in it) when the
// object goes unless it has ended.
class ChildProcess {
 public:
  ChildProcess(const std::string& program, const std::vector<std::string>& arguments);
  ~ChildProcess();
  ChildProcess(const ChildProcess&) = delete;
  ChildProcess& operator=(const ChildProcess&) = delete;

  bool Started() const { return process_ != nullptr; }
  // The exit code once it has ended; -1 when it did not end in time.
  int Wait(DWORD milliseconds = 30000);
  void Kill();
  DWORD Id() const { return id_; }

 private:
  HANDLE process_ = nullptr;
  DWORD id_ = 0;
};

// Waits until path exists, for at most the given time.
bool WaitForFile(const std::string& path, DWORD milliseconds = 30000);

}  // namespace platform::win32::testing
