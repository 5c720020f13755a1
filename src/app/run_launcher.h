#pragma once

#include "app/launcher.h"

namespace app {

// One run of the program on a backend: the load handler of Form1 runs
// before any timer or input event, then the backend's event loop runs
// until the process ends.
template <typename Backend>
int RunLauncher(Backend& backend) {
  Launcher launcher(backend.Services());
  launcher.Start();
  return backend.Run();
}

}  // namespace app
