// SPDX-License-Identifier: MIT
// The user's settings folder on Windows: the roaming application data
// folder, where Windows programs keep what they write for a user.
#include <windows.h>
// After windows.h, which it needs.
#include <knownfolders.h>
#include <shlobj.h>

#include <string>

#include "platform/app_folders.h"
#include "platform/files.h"
#include "platform/win32/wide.h"

namespace platform {

std::string UserSettingsFolder() {
  PWSTR folder = nullptr;
  std::string path;
  if (SUCCEEDED(::SHGetKnownFolderPath(FOLDERID_RoamingAppData, KF_FLAG_DEFAULT, nullptr, &folder)))
    path = JoinPath(win32::Narrow(folder), "mendle-launch");
  ::CoTaskMemFree(folder);
  return path;
}

}  // namespace platform
