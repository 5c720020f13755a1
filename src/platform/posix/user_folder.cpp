// SPDX-License-Identifier: MIT
// The user's settings folder on a freedesktop system.
#include <cstdlib>
#include <string>

#include "platform/app_folders.h"
#include "platform/files.h"

namespace platform {

namespace {

bool IsAbsolute(const char* path) {
  return path != nullptr && path[0] == '/';
}

}  // namespace

std::string UserSettingsFolder() {
  if (const char* config = std::getenv("XDG_CONFIG_HOME"); IsAbsolute(config))
    return JoinPath(config, "mendle-launch");
  if (const char* home = std::getenv("HOME"); IsAbsolute(home))
    return JoinPath(JoinPath(home, ".config"), "mendle-launch");
  return "";
}

}  // namespace platform
