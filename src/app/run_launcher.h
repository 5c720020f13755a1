#pragma once

#include "app/launcher.h"

namespace app {

// One run of the program on a backend: the load handler of Bar runs
// before any timer or input event, then the backend's event loop runs
// until the process ends. A start that gives way to a copy already
// running ends with status 1.
template <typename Backend>
int RunLauncher(Backend& backend) {
  Launcher launcher(backend.Services());
  if (!launcher.Start()) return 1;
  return backend.Run();
}

}  // namespace app
