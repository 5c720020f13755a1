// SPDX-License-Identifier: MIT
#pragma once

#include <string>

#include "platform/files.h"

namespace app {

struct SettingsFolderChoice {
  std::string folder;
  // Set when the program's folder could not be written: why.
  std::string appFolderProblem;
};

// Where this run keeps what it writes: the program's folder, as a portable
// copy always has, when a file can be made there; else the user's own
// settings folder, made when missing and, the first time, given what the
// program's folder holds so that nothing the user had is lost. With no
// usable folder at all, the program's folder (the saves then fail and say
// why).
SettingsFolderChoice ChooseSettingsFolder(const std::string& appFolder,
                                          const std::string& userFolder,
                                          const platform::FileSeam* seam);

// The files a run writes, which a new settings folder is seeded with.
inline constexpr const char* kWrittenFiles[] = {"ralo.ini", "setting.ini", "0.bmp", "1.bmp",
                                                "2.bmp"};

}  // namespace app
