// SPDX-License-Identifier: MIT
// Started by the lock tests as a second copy: tries to lock the folder
// given as its argument and ends with 0 when it got the lock, 1 when
// another copy holds it, 2 when no lock could be taken. With "hold" as a
// second argument it keeps a lock it got until it is killed, after
// creating the file "<folder>\held" to say it has it.
#include <windows.h>
// After windows.h, which it needs.
#include <shellapi.h>

#include <string>

#include "platform/files.h"
#include "platform/folder_lock.h"
#include "platform/win32/wide.h"

int WINAPI wWinMain(HINSTANCE, HINSTANCE, PWSTR, int) {
  int count = 0;
  wchar_t** arguments = ::CommandLineToArgvW(::GetCommandLineW(), &count);
  if (arguments == nullptr || count < 2) return 3;
  const std::string folder = platform::win32::Narrow(arguments[1]);
  const bool hold = count > 2 && std::wstring(arguments[2]) == L"hold";
  ::LocalFree(arguments);

  platform::FolderLockAttempt attempt = platform::LockFolder(folder);
  const int code = attempt.lock ? 0 : attempt.heldByAnother ? 1 : 2;
  if (hold && attempt.lock) {
    platform::WriteFileAtomically(platform::JoinPath(folder, "held"), "held");
    for (;;) ::Sleep(INFINITE);
  }
  return code;
}
