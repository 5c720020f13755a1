#pragma once

#include <optional>
#include <string>
#include <vector>

namespace app {

// What the program was asked to do by its arguments. The launcher takes
// no arguments of its own beyond the two that every desktop program
// answers; anything else is a mistake the user should hear about.
enum class StartChoice { RunLauncher, ShowHelp, ShowVersion, BadUsage };

struct CommandLine {
  StartChoice choice = StartChoice::RunLauncher;
  // For BadUsage: what was wrong, as one sentence.
  std::string problem;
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
