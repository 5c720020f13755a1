// SPDX-License-Identifier: MIT
#include "platform/win32/win32_api.h"

#include <shellapi.h>

#include <cstdio>
#include <string>
#include <utility>
#include <vector>

#include "app/command_line.h"
#include "app/run_launcher.h"
#include "pictures/app_icon.h"
#include "platform/win32/wide.h"
#include "platform/win32/win32_backend.h"

namespace {

// The arguments after the program's name, in UTF-8.
std::vector<std::string> Arguments() {
  std::vector<std::string> arguments;
  int count = 0;
  wchar_t** list = CommandLineToArgvW(GetCommandLineW(), &count);
  if (!list) return arguments;
  for (int i = 1; i < count; ++i) arguments.push_back(platform::win32::Narrow(list[i]));
  LocalFree(list);
  return arguments;
}

// A program without a console tells in a message box what it would print;
// started from a console whose output is redirected, it prints there too.
void Tell(const app::CommandAnswer& answer) {
  std::FILE* stream = answer.toStandardError ? stderr : stdout;
  if (std::fputs(answer.text.c_str(), stream) >= 0 && std::fflush(stream) == 0 &&
      GetStdHandle(answer.toStandardError ? STD_ERROR_HANDLE : STD_OUTPUT_HANDLE)) {
    return;
  }
  ::MessageBoxW(nullptr, platform::win32::Widen(answer.text).c_str(), L"Mendle Launch",
                answer.toStandardError ? MB_ICONWARNING : MB_ICONINFORMATION);
}

// The program's own icon for its windows and their taskbar entries.
platform::win32::IconPicture DrawProgramIcon(int size) {
  assets::RgbaImage image = assets::DrawAppIcon(size);
  return {image.width == size && image.height == size ? size : 0, std::move(image.rgba)};
}

}  // namespace

int WINAPI wWinMain(HINSTANCE instance, HINSTANCE /*previous*/, PWSTR /*commandLine*/,
                    int /*show*/) {
  const app::CommandLine commandLine = app::ParseCommandLine(Arguments());
  if (const auto answer = app::AnswerWithoutRunning(commandLine)) {
    Tell(*answer);
    return answer->exitStatus;
  }
  platform::win32::Win32Backend backend(instance, DrawProgramIcon);
  return app::RunLauncher(backend, commandLine.shortcut);
}
