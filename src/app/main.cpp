#include <cstdio>

#include "app/command_line.h"
#include "app/run_launcher.h"
#include "platform/qt/qt_backend.h"
#include "platform/qt/qt_display.h"

int main(int argc, char** argv) {
  // Answered before Qt starts: neither needs a display nor touches a file.
  if (const auto answer = app::AnswerWithoutRunning(app::ParseCommandLine(argc, argv))) {
    std::fputs(answer->text.c_str(), answer->toStandardError ? stderr : stdout);
    return answer->exitStatus;
  }
  if (const auto problem = platform::qt::X11DisplayProblem()) {
    std::fprintf(stderr, "mendle-launch: %s\n", problem->c_str());
    return 1;
  }

  platform::qt::QtBackend backend(argc, argv);
  return app::RunLauncher(backend);
}
