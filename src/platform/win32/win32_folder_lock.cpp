// SPDX-License-Identifier: MIT
// One running copy per settings folder on Win32: the lock file is held
// open for writing with no write sharing, which a second handle, from
// another process or from this one, cannot get. Windows closes the handle
// however the process ends, so a crash never blocks the next start.
#include <windows.h>

#include <cstdlib>
#include <memory>
#include <string>

#include "platform/files.h"
#include "platform/folder_lock.h"
#include "platform/win32/wide.h"
#include "platform/win32/win32_call.h"
#include "platform/win32/win32_error.h"

namespace platform {

namespace {

constexpr const char* kLockFileName = "mendle-launch.lock";

class HandleFolderLock : public FolderLock {
 public:
  explicit HandleFolderLock(HANDLE file) : file_(file) {}
  ~HandleFolderLock() override { ::CloseHandle(file_); }
  HandleFolderLock(const HandleFolderLock&) = delete;
  HandleFolderLock& operator=(const HandleFolderLock&) = delete;

 private:
  HANDLE file_;
};

// Whether pid runs one of our own programs: an id read from a file in a
// shared folder must not be called unless it does.
bool IsOurProgram(DWORD pid) {
  HANDLE process = ::OpenProcess(PROCESS_QUERY_LIMITED_INFORMATION, FALSE, pid);
  if (process == nullptr) return false;
  wchar_t image[MAX_PATH * 2];
  DWORD size = MAX_PATH * 2;
  const bool named = ::QueryFullProcessImageNameW(process, 0, image, &size) != 0;
  ::CloseHandle(process);
  if (!named) return false;
  std::wstring name(image, size);
  const std::size_t cut = name.find_last_of(L"\\/");
  if (cut != std::wstring::npos) name.erase(0, cut + 1);
  for (wchar_t& c : name) c = static_cast<wchar_t>(::towlower(c));
  return name.starts_with(L"mendle-launch");
}

struct CallSearch {
  DWORD pid;
  UINT message;
  bool posted = false;
};

BOOL CALLBACK PostToOwner(HWND window, LPARAM data) {
  auto* search = reinterpret_cast<CallSearch*>(data);
  DWORD pid = 0;
  ::GetWindowThreadProcessId(window, &pid);
  if (pid != search->pid) return TRUE;
  wchar_t className[64];
  if (::GetClassNameW(window, className, 64) == 0 ||
      std::wstring_view(className) != win32::kCalledWindowClass)
    return TRUE;
  search->posted = ::PostMessageW(window, search->message, 0, 0) != 0;
  return search->posted ? FALSE : TRUE;
}

}  // namespace

FolderLockAttempt LockFolder(const std::string& folder) {
  FolderLockAttempt attempt;
  const std::wstring path = win32::Widen(JoinPath(folder, kLockFileName));
  // Readers may look inside for the owner's id; no one else may write.
  HANDLE file = ::CreateFileW(path.c_str(), GENERIC_READ | GENERIC_WRITE, FILE_SHARE_READ, nullptr,
                              OPEN_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
  if (file == INVALID_HANDLE_VALUE) {
    const DWORD error = ::GetLastError();
    if (error == ERROR_SHARING_VIOLATION || error == ERROR_LOCK_VIOLATION)
      attempt.heldByAnother = true;
    else
      attempt.error = win32::ErrorText(error);
    return attempt;
  }
  const std::string pid = std::to_string(::GetCurrentProcessId()) + "\r\n";
  DWORD written = 0;
  if (::SetEndOfFile(file))
    ::WriteFile(file, pid.data(), static_cast<DWORD>(pid.size()), &written, nullptr);
  attempt.lock = std::make_unique<HandleFolderLock>(file);
  return attempt;
}

bool CallFolderOwner(const std::string& folder) {
  auto bytes = ReadFileBytes(JoinPath(folder, kLockFileName), 32);
  if (!bytes) return false;
  char* end = nullptr;
  const unsigned long pid = std::strtoul(bytes->c_str(), &end, 10);
  if (end == bytes->c_str() || pid == 0 || pid == ::GetCurrentProcessId() ||
      !IsOurProgram(static_cast<DWORD>(pid)))
    return false;
  CallSearch search{static_cast<DWORD>(pid), win32::CallMessage()};
  ::EnumWindows(PostToOwner, reinterpret_cast<LPARAM>(&search));
  return search.posted;
}

}  // namespace platform
