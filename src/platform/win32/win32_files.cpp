// SPDX-License-Identifier: MIT
// The file words of platform/files.h on Win32. Paths are UTF-8 inside the
// launcher; every call here takes the wide (UTF-16) form, so a path outside
// the ANSI code page works too.
#include <windows.h>

#include <algorithm>
#include <random>
#include <string>
#include <vector>

#include "platform/files.h"
#include "platform/win32/wide.h"
#include "platform/win32/win32_error.h"

namespace platform {

namespace {

bool IsSeparator(char c) {
  return c == '\\' || c == '/';
}

// Closes a handle when the scope ends.
class Handle {
 public:
  explicit Handle(HANDLE handle) : handle_(handle) {}
  ~Handle() { Close(); }
  Handle(const Handle&) = delete;
  Handle& operator=(const Handle&) = delete;
  bool Valid() const { return handle_ != INVALID_HANDLE_VALUE; }
  HANDLE Get() const { return handle_; }
  bool Close() {
    if (!Valid()) return true;
    const bool closed = ::CloseHandle(handle_) != 0;
    handle_ = INVALID_HANDLE_VALUE;
    return closed;
  }

 private:
  HANDLE handle_;
};

bool WriteAll(HANDLE file, std::string_view bytes) {
  while (!bytes.empty()) {
    const DWORD chunk = static_cast<DWORD>(std::min<std::size_t>(bytes.size(), 1u << 30));
    DWORD put = 0;
    if (!::WriteFile(file, bytes.data(), chunk, &put, nullptr) || put == 0) return false;
    bytes.remove_prefix(put);
  }
  return true;
}

}  // namespace

std::string JoinPath(const std::string& folder, const std::string& name) {
  if (folder.empty()) return name;
  if (IsSeparator(folder.back())) return folder + name;
  return folder + kPathSeparator + name;
}

PathParts SplitPath(const std::string& path) {
  const std::size_t cut = path.find_last_of("\\/");
  if (cut == std::string::npos) return {{}, path};
  return {path.substr(0, cut == 0 ? 1 : cut), path.substr(cut + 1)};
}

std::optional<std::string> ReadFileBytes(const std::string& path, std::size_t maxBytes) {
  // Others may keep writing or replace the file while it is read, as an
  // editor saving it would.
  Handle file(::CreateFileW(win32::Widen(path).c_str(), GENERIC_READ,
                            FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                            OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr));
  // Only plain files are read: a pipe or a device under a file's name
  // could stall the user-interface thread.
  if (!file.Valid() || ::GetFileType(file.Get()) != FILE_TYPE_DISK) return std::nullopt;
  std::string bytes;
  LARGE_INTEGER size{};
  if (::GetFileSizeEx(file.Get(), &size) && size.QuadPart > 0)
    bytes.reserve(std::min(static_cast<std::size_t>(size.QuadPart), maxBytes));
  char buffer[65536];
  while (bytes.size() < maxBytes) {
    const DWORD want = static_cast<DWORD>(std::min(sizeof buffer, maxBytes - bytes.size()));
    DWORD got = 0;
    if (!::ReadFile(file.Get(), buffer, want, &got, nullptr)) return std::nullopt;
    if (got == 0) break;
    bytes.append(buffer, got);
  }
  return bytes;
}

namespace {

constexpr std::string_view kTemporaryMark = ".tmp-";

std::string LastErrorText() {
  return win32::ErrorText(::GetLastError());
}

// The seam's verdict on a step, or nothing to go on.
std::optional<std::string> Injected(const FileSeam* seam, FileStep step, const std::string& path) {
  if (seam && seam->before) return seam->before(step, path);
  return std::nullopt;
}

// Why the file at path must not be replaced: a folder or a device is
// never ours. Empty when it may (a plain file, or nothing yet).
std::string RefusalFor(const std::string& path) {
  const std::wstring wide = win32::Widen(path);
  const DWORD attributes = ::GetFileAttributesW(wide.c_str());
  if (attributes == INVALID_FILE_ATTRIBUTES) return {};
  if (attributes & FILE_ATTRIBUTE_DIRECTORY)
    return path + " is a folder, not a file of ours: it was left as it is";
  Handle file(::CreateFileW(wide.c_str(), 0, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                            nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr));
  if (file.Valid() && ::GetFileType(file.Get()) != FILE_TYPE_DISK)
    return path + " is a device, not a file of ours: it was left as it is";
  return {};
}

}  // namespace

WriteTarget FindWriteTarget(const std::string& path) {
  const std::wstring wide = win32::Widen(path);
  const DWORD attributes = ::GetFileAttributesW(wide.c_str());
  if (attributes == INVALID_FILE_ATTRIBUTES || !(attributes & FILE_ATTRIBUTE_REPARSE_POINT))
    return {path, RefusalFor(path)};
  // The system follows the whole chain, and refuses one that loops or is
  // too long.
  Handle target(::CreateFileW(wide.c_str(), 0,
                              FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                              OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr));
  if (!target.Valid()) {
    const DWORD error = ::GetLastError();
    // A link to nothing yet is replaced as before: Windows names no target
    // for it.
    if (error == ERROR_FILE_NOT_FOUND || error == ERROR_PATH_NOT_FOUND) return {path, {}};
    return {path, win32::ErrorText(error)};
  }
  std::wstring final(MAX_PATH * 4, L'\0');
  const DWORD length =
      ::GetFinalPathNameByHandleW(target.Get(), final.data(), static_cast<DWORD>(final.size()), 0);
  if (length == 0 || length >= final.size()) return {path, LastErrorText()};
  final.resize(length);
  // "\\?\C:\..." is the same file as "C:\...", which the rest reads.
  if (final.starts_with(L"\\\\?\\UNC\\"))
    final = L"\\\\" + final.substr(8);
  else if (final.starts_with(L"\\\\?\\"))
    final = final.substr(4);
  const std::string resolved = win32::Narrow(final);
  return {resolved, RefusalFor(resolved)};
}

FileResult WriteFileAtomically(const std::string& linkOrPath, std::string_view bytes,
                               const FileSeam* seam) {
  const WriteTarget target = FindWriteTarget(linkOrPath);
  if (!target.error.empty()) return {target.error};
  const std::string& path = target.path;
  const std::wstring widePath = win32::Widen(path);
  // A file the user made read-only stays as it is. Windows refuses to
  // replace it anyway; asking first keeps Wine, which would, to the same.
  const DWORD attributes = ::GetFileAttributesW(widePath.c_str());
  if (attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_READONLY))
    return {win32::ErrorText(ERROR_ACCESS_DENIED)};
  std::random_device seed;
  // The temporary file is named after the target, but a long name is cut
  // so that the suffix still fits.
  constexpr std::size_t kKeptNameBytes = 128;
  const std::size_t cut = path.find_last_of("\\/");
  const std::size_t nameStart = cut == std::string::npos ? 0 : cut + 1;
  const std::string temp =
      path.substr(0, nameStart + std::min(path.size() - nameStart, kKeptNameBytes)) +
      std::string(kTemporaryMark) + std::to_string(::GetCurrentProcessId()) + "-" +
      std::to_string(seed());
  if (auto error = Injected(seam, FileStep::Create, temp)) return {*error};
  const std::wstring wideTemp = win32::Widen(temp);
  Handle file(::CreateFileW(wideTemp.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW,
                            FILE_ATTRIBUTE_NORMAL, nullptr));
  if (!file.Valid()) return {LastErrorText()};
  std::string error;
  if (auto injected = Injected(seam, FileStep::Write, temp))
    error = *injected;
  else if (!WriteAll(file.Get(), bytes))
    error = LastErrorText();
  // The bytes must be on the disk before the new file takes the old one's
  // name, or a crash right after could leave an empty file behind.
  if (error.empty()) {
    if (auto injected = Injected(seam, FileStep::SyncFile, temp))
      error = *injected;
    else if (!::FlushFileBuffers(file.Get()))
      error = LastErrorText();
  }
  if (!file.Close() && error.empty()) error = LastErrorText();
  if (error.empty()) {
    // Write-through: the rename is on the disk when the call returns, so
    // there is no folder to flush afterwards.
    if (auto injected = Injected(seam, FileStep::Rename, path))
      error = *injected;
    else if (!::MoveFileExW(wideTemp.c_str(), widePath.c_str(),
                            MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH))
      error = LastErrorText();
  }
  if (!error.empty()) {
    ::DeleteFileW(wideTemp.c_str());
    return {error};
  }
  return {};
}

namespace {

// Whether the process of that id is gone. One that cannot be asked (it
// belongs to another user) may still be writing.
bool ProcessGone(DWORD pid) {
  HANDLE process = ::OpenProcess(SYNCHRONIZE, FALSE, pid);
  if (process == nullptr) return ::GetLastError() == ERROR_INVALID_PARAMETER;
  const bool ended = ::WaitForSingleObject(process, 0) == WAIT_OBJECT_0;
  ::CloseHandle(process);
  return ended;
}

bool AllDigits(std::string_view s) {
  return !s.empty() && s.size() <= 20 &&
         std::all_of(s.begin(), s.end(), [](char c) { return c >= '0' && c <= '9'; });
}

}  // namespace

void RemoveStaleTemporaries(const std::string& folder, const std::vector<std::string>& names) {
  WIN32_FIND_DATAW found;
  HANDLE search =
      ::FindFirstFileExW(win32::Widen(JoinPath(folder.empty() ? "." : folder, "*")).c_str(),
                         FindExInfoBasic, &found, FindExSearchNameMatch, nullptr, 0);
  if (search == INVALID_HANDLE_VALUE) return;
  std::vector<std::string> stale;
  do {
    if (found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) continue;
    const std::string name = win32::Narrow(found.cFileName);
    for (const auto& ours : names) {
      const std::string_view view(name);
      if (!view.starts_with(ours) || !view.substr(ours.size()).starts_with(kTemporaryMark))
        continue;
      // ours.tmp-PID-N, with PID and N all digits.
      const std::string_view tail = view.substr(ours.size() + kTemporaryMark.size());
      const std::size_t dash = tail.find('-');
      if (dash == std::string_view::npos) continue;
      const std::string_view pid = tail.substr(0, dash);
      if (!AllDigits(pid) || !AllDigits(tail.substr(dash + 1)) || pid.size() > 10) continue;
      const unsigned long id = std::stoul(std::string(pid));
      if (id == ::GetCurrentProcessId() || !ProcessGone(static_cast<DWORD>(id))) continue;
      stale.push_back(JoinPath(folder, name));
    }
  } while (::FindNextFileW(search, &found));
  ::FindClose(search);
  for (const auto& path : stale) ::DeleteFileW(win32::Widen(path).c_str());
}

FileResult ProbeWritable(const std::string& folder, const FileSeam* seam) {
  const std::string probe = JoinPath(folder, ".mendle-launch-probe" + std::string(kTemporaryMark) +
                                                 std::to_string(::GetCurrentProcessId()) + "-0");
  if (auto error = Injected(seam, FileStep::Create, probe)) return {*error};
  // Gone again when the handle closes, whatever happens in between.
  HANDLE file = ::CreateFileW(win32::Widen(probe).c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS,
                              FILE_ATTRIBUTE_TEMPORARY | FILE_FLAG_DELETE_ON_CLOSE, nullptr);
  if (file == INVALID_HANDLE_VALUE) return {LastErrorText()};
  ::CloseHandle(file);
  return {};
}

bool FileExists(const std::string& path) {
  if (path.empty()) return false;
  // "folder\." names the folder itself, and only a folder: Windows would
  // drop the dot and find a plain file of that name too.
  if (path.size() >= 2 && path.back() == '.' && IsSeparator(path[path.size() - 2])) {
    const DWORD attributes = ::GetFileAttributesW(win32::Widen(path).c_str());
    return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY);
  }
  return ::GetFileAttributesW(win32::Widen(path).c_str()) != INVALID_FILE_ATTRIBUTES;
}

FileResult RemoveFile(const std::string& path) {
  if (!::DeleteFileW(win32::Widen(path).c_str())) return {LastErrorText()};
  return {};
}

}  // namespace platform
