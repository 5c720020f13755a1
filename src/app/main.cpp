#include "app/run_launcher.h"
#include "platform/qt/qt_backend.h"

int main(int argc, char** argv) {
  platform::qt::QtBackend backend(argc, argv);
  return app::RunLauncher(backend);
}
