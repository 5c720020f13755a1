#include "app/launcher.h"
#include "platform/qt/qt_backend.h"

int main(int argc, char** argv) {
  platform::qt::QtBackend backend(argc, argv);
  app::Launcher launcher(backend.Services());
  // The load handler of Form1 runs before any timer or input event.
  if (!launcher.Start()) return 1;
  return backend.Run();
}
