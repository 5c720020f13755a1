// SPDX-License-Identifier: MIT
#include "platform/win32/win32_folder.h"

#include <windows.h>

#include <algorithm>

#include "platform/files.h"
#include "platform/name_pattern.h"
#include "platform/win32/wide.h"

namespace platform::win32 {

std::vector<std::string> ListFolder(const std::string& folder, const std::string& patterns) {
  std::vector<std::string> names;
  // Every name is read and matched here, not by FindFirstFileW's own
  // pattern, which also matches the short 8.3 names ("*.ski" would find
  // "a.skin").
  WIN32_FIND_DATAW found;
  HANDLE search = ::FindFirstFileExW(Widen(JoinPath(folder, "*")).c_str(), FindExInfoBasic, &found,
                                     FindExSearchNameMatch, nullptr, 0);
  if (search == INVALID_HANDLE_VALUE) return names;
  do {
    constexpr DWORD kLeftOut =
        FILE_ATTRIBUTE_DIRECTORY | FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_SYSTEM;
    if (found.dwFileAttributes & kLeftOut) continue;
    const std::string name = Narrow(found.cFileName);
    if (name.empty() || name.front() == '.' || !MatchesNamePattern(name, patterns)) continue;
    names.push_back(name);
  } while (::FindNextFileW(search, &found));
  ::FindClose(search);
  std::sort(names.begin(), names.end(), FileNameLess);
  return names;
}

}  // namespace platform::win32
