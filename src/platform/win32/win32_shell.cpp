// SPDX-License-Identifier: MIT
#include "platform/win32/win32_shell.h"

#include <shellapi.h>

#include <cstdint>
#include <cstdio>

#include "platform/win32/wide.h"
#include "platform/win32/win32_error.h"

namespace platform::win32 {

std::wstring QuoteArgument(const std::wstring& argument) {
  if (!argument.empty() && argument.find_first_of(L" \t\n\v\"") == std::wstring::npos)
    return argument;
  std::wstring quoted = L"\"";
  std::size_t backslashes = 0;
  for (wchar_t c : argument) {
    if (c == L'\\') {
      ++backslashes;
      continue;
    }
    // Backslashes before a quote are doubled, and the quote escaped; any
    // others stand for themselves.
    quoted.append(c == L'"' ? backslashes * 2 + 1 : backslashes, L'\\');
    backslashes = 0;
    quoted += c;
  }
  // Before the closing quote they are doubled too.
  quoted.append(backslashes * 2, L'\\');
  quoted += L'"';
  return quoted;
}

std::wstring CommandLineOf(const std::vector<std::string>& arguments) {
  std::wstring line;
  for (const std::string& argument : arguments) {
    if (!line.empty()) line += L' ';
    line += QuoteArgument(Widen(argument));
  }
  return line;
}

bool Win32Shell::Open(const std::string& file, const std::vector<std::string>& parameters) {
  if (file.empty()) return false;
  const std::wstring wideFile = Widen(file);
  const std::wstring line = CommandLineOf(parameters);
  const auto result = reinterpret_cast<std::intptr_t>(::ShellExecuteW(
      owner_, L"open", wideFile.c_str(), line.empty() ? nullptr : line.c_str(), L"", SW_SHOW));
  // Values up to 32 are errors; the shell has shown the user its own
  // message where one was due.
  if (result > 32) return true;
  const DWORD error = ::GetLastError();
  std::fprintf(stderr, "mendle-launch: cannot open %s: %s\n", file.c_str(),
               ErrorText(error).c_str());
  return false;
}

std::string Win32Shell::ShortPathName(const std::string& path) {
  if (path.empty()) return {};
  const std::wstring wide = Widen(path);
  // The size asked first: a short form may be longer than MAX_PATH.
  const DWORD needed = ::GetShortPathNameW(wide.c_str(), nullptr, 0);
  if (needed > 0) {
    std::wstring shortForm(needed, L'\0');
    const DWORD written = ::GetShortPathNameW(wide.c_str(), shortForm.data(), needed);
    if (written > 0 && written < needed) {
      shortForm.resize(written);
      return Narrow(shortForm);
    }
  }
  // A volume without short names may refuse the call for a path that
  // exists: then the long path is its only name.
  if (::GetFileAttributesW(wide.c_str()) == INVALID_FILE_ATTRIBUTES) return {};
  return path;
}

namespace {

// "X:\..." or "X:/...": a path on a drive letter. UNC paths are the
// network's, and anything else is found by the shell itself.
bool OnDriveLetter(const std::wstring& w) {
  return w.size() >= 3 && ((w[0] >= L'A' && w[0] <= L'Z') || (w[0] >= L'a' && w[0] <= L'z')) &&
         w[1] == L':' && (w[2] == L'\\' || w[2] == L'/');
}

bool NamesNothing(const std::wstring& w) {
  const std::wstring root{w[0], L':', L'\\'};
  const UINT type = ::GetDriveTypeW(root.c_str());
  // A mapped network drive could keep the look-up waiting on its server.
  if (type == DRIVE_REMOTE) return false;
  // No such drive: a stick or disc that is not plugged in.
  if (type == DRIVE_NO_ROOT_DIR) return true;
  if (::GetFileAttributesW(w.c_str()) != INVALID_FILE_ATTRIBUTES) return false;
  const DWORD error = ::GetLastError();
  return error == ERROR_FILE_NOT_FOUND || error == ERROR_PATH_NOT_FOUND ||
         error == ERROR_NOT_READY || error == ERROR_INVALID_DRIVE;
}

}  // namespace

std::vector<bool> Win32Shell::MissingTargets(const std::vector<std::string>& paths) {
  // A drive without its medium must not bring up the system's "insert a
  // disk" box: it simply names nothing now.
  DWORD oldMode = 0;
  ::SetThreadErrorMode(SEM_FAILCRITICALERRORS | SEM_NOOPENFILEERRORBOX, &oldMode);
  std::vector<bool> missing(paths.size(), false);
  for (std::size_t i = 0; i < paths.size(); ++i) {
    const std::wstring w = Widen(paths[i]);
    if (OnDriveLetter(w)) missing[i] = NamesNothing(w);
  }
  ::SetThreadErrorMode(oldMode, nullptr);
  return missing;
}

}  // namespace platform::win32
