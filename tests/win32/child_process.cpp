// SPDX-License-Identifier: MIT
#include "child_process.h"

#include "platform/files.h"
#include "platform/win32/wide.h"
#include "platform/win32/win32_shell.h"

namespace platform::win32::testing {

ChildProcess::ChildProcess(const std::string& program, const std::vector<std::string>& arguments) {
  std::vector<std::string> all{program};
  all.insert(all.end(), arguments.begin(), arguments.end());
  // CreateProcessW may write into the command line, so it gets this writable buffer.
  std::wstring line = CommandLineOf(all);
  STARTUPINFOW startup{};
  startup.cb = sizeof startup;
  PROCESS_INFORMATION info{};
  if (::CreateProcessW(Widen(program).c_str(), line.data(), nullptr, nullptr, FALSE, 0, nullptr,
                       nullptr, &startup, &info)) {
    ::CloseHandle(info.hThread);
    process_ = info.hProcess;
    id_ = info.dwProcessId;
  }
}

ChildProcess::~ChildProcess() {
  if (process_ == nullptr) return;
  Kill();
  ::CloseHandle(process_);
}

int ChildProcess::Wait(DWORD milliseconds) {
  if (process_ == nullptr || ::WaitForSingleObject(process_, milliseconds) != WAIT_OBJECT_0)
    return -1;
  DWORD code = 0;
  ::GetExitCodeProcess(process_, &code);
  return static_cast<int>(code);
}

void ChildProcess::Kill() {
  if (process_ == nullptr) return;
  // A zero wait only asks, so a program that has ended keeps its own exit code.
  if (::WaitForSingleObject(process_, 0) == WAIT_TIMEOUT) {
    ::TerminateProcess(process_, 99);
    ::WaitForSingleObject(process_, 30000);
  }
}

bool WaitForFile(const std::string& path, DWORD milliseconds) {
  const ULONGLONG end = ::GetTickCount64() + milliseconds;
  while (!FileExists(path)) {
    if (::GetTickCount64() > end) return false;
    ::Sleep(20);
  }
  return true;
}

}  // namespace platform::win32::testing
