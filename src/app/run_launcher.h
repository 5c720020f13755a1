// SPDX-License-Identifier: MIT
#pragma once

#include "app/launcher.h"

namespace app {

// One run of the program on a backend: the load handler of Bar runs
// before any timer or input event, then the backend's event loop runs
// until the process ends. A start that gives way to a copy already
// running ends with status 1. The shortcut, when one was asked for, is
// had once the bar is there to come down.
template <typename Backend>
int RunLauncher(Backend& backend, const std::optional<platform::KeyChord>& shortcut) {
  Launcher launcher(backend.Services());
  if (!launcher.Start()) return 1;
  if (shortcut) launcher.UseShortcut(*shortcut);
  return backend.Run();
}

}  // namespace app
