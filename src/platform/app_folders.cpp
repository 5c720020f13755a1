// SPDX-License-Identifier: MIT
#include "platform/app_folders.h"

#include <cstdio>
#include <filesystem>
#include <system_error>

#include "platform/files.h"

namespace platform {

namespace {

constexpr const char* kFolderName = "mendle-launch";

// Either one is enough, so a folder with skins but no sound file still counts.
bool HoldsData(const std::string& folder) {
  return FileExists(JoinPath(folder, "noroi.wav")) || FileExists(JoinPath(folder, "skins"));
}

// "/usr/bin" gives "/usr", "/bin" gives "/", and a name without a separator gives an empty string.
std::string Parent(const std::string& folder) {
  const std::size_t slash = folder.find_last_of(kPathSeparator);
  if (slash == std::string::npos) return "";
  return slash == 0 ? std::string(1, kPathSeparator) : folder.substr(0, slash);
}

std::string LastName(const std::string& folder) {
  const std::size_t slash = folder.find_last_of(kPathSeparator);
  return slash == std::string::npos ? folder : folder.substr(slash + 1);
}

}  // namespace

std::string FindDataFolder(const std::string& programFolder) {
  if (HoldsData(programFolder)) return programFolder;
  // For example, "/usr/bin" leads to "share" under "/usr".
  if (LastName(programFolder) == "bin") {
    const std::string shared = JoinPath(JoinPath(Parent(programFolder), "share"), kFolderName);
    if (HoldsData(shared)) return shared;
  }
  // Returned even though no data was found, so ChooseAppFolders treats this case like a portable
  // copy.
  return programFolder;
}

bool MakeFolders(const std::string& path) {
  namespace fs = std::filesystem;
  // From UTF-8 text: a plain string would be read in the ANSI code page on
  // Windows, and a user's folder may have any name.
  const fs::path folder(std::u8string(path.begin(), path.end()));
  std::error_code error;
  // A folder that already exists returns here and keeps its permissions.
  if (fs::is_directory(folder, error)) return true;
  const std::string parent = Parent(path);
  // Parents are made first, from the top down. The root is its own parent, so comparing with path
  // ends the recursion there.
  if (!parent.empty() && parent != path && !MakeFolders(parent)) return false;
  // create_directory also returns false when the folder has appeared in the meantime, hence the
  // second look.
  if (!fs::create_directory(folder, error) && !fs::is_directory(folder, error)) return false;
  // A failure here does not change the result, since the folder exists.
  fs::permissions(folder, fs::perms::owner_all, fs::perm_options::replace, error);
  return true;
}

AppFolders ChooseAppFolders(const std::string& programFolder) {
  AppFolders folders{FindDataFolder(programFolder), programFolder};
  if (folders.data == programFolder) return folders;
  const std::string user = UserSettingsFolder();
  if (user.empty()) {
    std::fprintf(stderr,
                 "mendle-launch: neither XDG_CONFIG_HOME nor HOME is set; the settings "
                 "stay beside the program\n");
    return folders;
  }
  if (!MakeFolders(user))
    std::fprintf(stderr, "mendle-launch: cannot make the settings folder %s\n", user.c_str());
  // Set even when the folder could not be made; that failure is only reported.
  folders.settings = user;
  return folders;
}

}  // namespace platform
