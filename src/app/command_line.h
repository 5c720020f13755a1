// SPDX-License-Identifier: MIT
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "platform/input.h"

namespace app {

// What the program was asked to do by its arguments. Beyond the two that
// every desktop program answers, the launcher takes one option of its own,
// the shortcut that brings the bar down for the keyboard; anything else is
// a mistake the user should hear about.
enum class StartChoice { RunLauncher, ShowHelp, ShowVersion, BadUsage };

struct CommandLine {
  StartChoice choice = StartChoice::RunLauncher;
  // For BadUsage: what was wrong, as one sentence.
  std::string problem;
  // --shortcut KEYS (or --shortcut=KEYS): the key combination, anywhere on
  // the desktop, that brings the bar down with the keyboard's focus. None
  // unless asked for; the last one given counts.
  std::optional<platform::KeyChord> shortcut = std::nullopt;
};

// The arguments after the program's name, in UTF-8.
CommandLine ParseCommandLine(const std::vector<std::string>& arguments);
CommandLine ParseCommandLine(int argc, char** argv);

std::string UsageLine();
std::string HelpText();
std::string VersionText();

// Exit statuses: help and version succeed, a usage error is status 2 as
// command-line tools have it.
constexpr int kExitBadUsage = 2;

// The text a choice other than RunLauncher prints, with the stream it
// belongs on and the exit status; nothing for RunLauncher.
struct CommandAnswer {
  std::string text;
  bool toStandardError = false;
  int exitStatus = 0;
};
std::optional<CommandAnswer> AnswerWithoutRunning(const CommandLine& commandLine);

}  // namespace app
