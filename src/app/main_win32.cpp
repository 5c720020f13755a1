#include "platform/win32/win32_api.h"

#include "app/run_launcher.h"
#include "platform/win32/win32_backend.h"

int WINAPI wWinMain(HINSTANCE instance, HINSTANCE /*previous*/, PWSTR /*commandLine*/,
                    int /*show*/) {
  platform::win32::Win32Backend backend(instance);
  return app::RunLauncher(backend);
}
