// SPDX-License-Identifier: MIT
#include <cstdio>
#include <memory>

#include "app/command_line.h"
#include "app/run_launcher.h"
#include "pictures/builtin_pictures.h"
#include "platform/qt/qt_backend.h"
#include "platform/qt/qt_display.h"

int main(int argc, char** argv) {
  // Answered before Qt starts: neither needs a display nor touches a file.
  const app::CommandLine commandLine = app::ParseCommandLine(argc, argv);
  if (const auto answer = app::AnswerWithoutRunning(commandLine)) {
    std::fputs(answer->text.c_str(), answer->toStandardError ? stderr : stdout);
    return answer->exitStatus;
  }
  auto displayCheck = std::make_unique<platform::qt::X11DisplayCheck>();
  if (const auto& problem = displayCheck->Problem()) {
    std::fprintf(stderr, "mendle-launch: %s\n", problem->c_str());
    return 1;
  }

  platform::qt::QtBackend backend(argc, argv);
  displayCheck.reset();  // Qt has its own connection now
  // The sizes window lists and title bars ask for; larger ones come from
  // the installed theme icon.
  for (const int side : assets::kBuiltinAppIconSides) {
    backend.AddProgramIcon(side, assets::BuiltinAppIcon(side).rgba);
  }
  return app::RunLauncher(backend, commandLine.shortcut);
}
