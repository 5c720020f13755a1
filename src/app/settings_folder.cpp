// SPDX-License-Identifier: MIT
#include "app/settings_folder.h"

#include <cstdio>

#include "platform/app_folders.h"

namespace app {

namespace {

// One file is enough: a folder holding just 0.bmp counts as in use and is not seeded over.
bool HoldsAnyWrittenFile(const std::string& folder) {
  for (const char* name : kWrittenFiles)
    if (platform::FileExists(platform::JoinPath(folder, name))) return true;
  return false;
}

void Seed(const std::string& to, const std::string& from, const platform::FileSeam* seam) {
  for (const char* name : kWrittenFiles) {
    auto bytes = platform::ReadFileBytes(platform::JoinPath(from, name));
    // A file that gives no bytes is skipped silently; a failed write is reported and the rest
    // still copied.
    if (!bytes) continue;
    if (auto copied = platform::WriteFileAtomically(platform::JoinPath(to, name), *bytes, seam);
        !copied)
      std::fprintf(stderr, "mendle-launch: could not copy %s to %s: %s\n", name, to.c_str(),
                   copied.error.c_str());
  }
}

}  // namespace

SettingsFolderChoice ChooseSettingsFolder(const std::string& appFolder,
                                          const std::string& userFolder,
                                          const platform::FileSeam* seam) {
  SettingsFolderChoice choice{appFolder, {}};
  const auto probe = platform::ProbeWritable(appFolder, seam);
  if (probe) return choice;
  choice.appFolderProblem = probe.error;
  const std::string& own = userFolder;
  // These returns keep the program's folder, with appFolderProblem already set.
  if (own.empty() || own == appFolder) return choice;
  if (!platform::MakeFolders(own)) {
    std::fprintf(stderr, "mendle-launch: could not make %s\n", own.c_str());
    return choice;
  }
  if (!HoldsAnyWrittenFile(own)) Seed(own, appFolder, seam);
  std::fprintf(stderr, "mendle-launch: %s cannot be written (%s); the settings live in %s\n",
               appFolder.c_str(), probe.error.c_str(), own.c_str());
  choice.folder = own;
  return choice;
}

}  // namespace app
