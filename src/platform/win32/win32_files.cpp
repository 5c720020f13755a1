// The file words of platform/files.h on Win32. Paths are UTF-8 inside the
// launcher; every call here takes the wide (UTF-16) form, so a path outside
// the ANSI code page works too.
#include <windows.h>

#include <algorithm>
#include <random>
#include <string>

#include "platform/files.h"
#include "platform/win32/wide.h"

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

bool WriteFileAtomically(const std::string& path, std::string_view bytes) {
  // A file the user made read-only stays as it is. Windows refuses to
  // replace it anyway; asking first keeps Wine, which would, to the same.
  const DWORD attributes = ::GetFileAttributesW(win32::Widen(path).c_str());
  if (attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_READONLY)) return false;
  std::random_device seed;
  // The temporary file is named after the target, but a long name is cut
  // so that the suffix still fits.
  constexpr std::size_t kKeptNameBytes = 128;
  const std::size_t cut = path.find_last_of("\\/");
  const std::size_t nameStart = cut == std::string::npos ? 0 : cut + 1;
  const std::string temp =
      path.substr(0, nameStart + std::min(path.size() - nameStart, kKeptNameBytes)) + ".tmp-" +
      std::to_string(::GetCurrentProcessId()) + "-" + std::to_string(seed());
  const std::wstring wideTemp = win32::Widen(temp);
  Handle file(::CreateFileW(wideTemp.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW,
                            FILE_ATTRIBUTE_NORMAL, nullptr));
  if (!file.Valid()) return false;
  // The bytes must be on the disk before the new file takes the old one's
  // name, or a crash right after could leave an empty file behind.
  bool ok = WriteAll(file.Get(), bytes) && ::FlushFileBuffers(file.Get());
  ok = file.Close() && ok;
  ok = ok && ::MoveFileExW(wideTemp.c_str(), win32::Widen(path).c_str(),
                           MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH);
  if (!ok) ::DeleteFileW(wideTemp.c_str());
  return ok;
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

namespace {

constexpr std::string_view kReplacement = "\xEF\xBF\xBD";  // U+FFFD
constexpr UINT kCodePage932 = 932;

}  // namespace

std::string Cp932ToUtf8(std::string_view bytes) {
  // Character by character, so that a byte the code page does not define
  // (or a lead byte at the end) becomes U+FFFD and the rest reads on, as
  // the other systems' converter does.
  std::wstring wide;
  wide.reserve(bytes.size());
  std::size_t i = 0;
  while (i < bytes.size()) {
    const auto b = static_cast<unsigned char>(bytes[i]);
    if (b < 0x80) {
      wide += static_cast<wchar_t>(b);
      ++i;
      continue;
    }
    const bool lead = ::IsDBCSLeadByteEx(kCodePage932, b) != 0;
    const int length = lead && i + 1 < bytes.size() ? 2 : 1;
    wchar_t out[2];
    const int made = lead && length == 1 ? 0
                                         : ::MultiByteToWideChar(kCodePage932, MB_ERR_INVALID_CHARS,
                                                                 bytes.data() + i, length, out, 2);
    if (made == 1) {
      wide += out[0];
      i += static_cast<std::size_t>(length);
    } else {
      wide += L'\xFFFD';
      ++i;
    }
  }
  return win32::Narrow(wide);
}

}  // namespace platform
