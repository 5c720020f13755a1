// SPDX-License-Identifier: MIT
#include "app/command_line.h"

#include "app/key_chord.h"

namespace app {

namespace {

constexpr const char* kProgramName = "mendle-launch";

}  // namespace

CommandLine ParseCommandLine(const std::vector<std::string>& arguments) {
  CommandLine result;
  for (std::size_t i = 0; i < arguments.size(); ++i) {
    const std::string& argument = arguments[i];
    StartChoice asked;
    if (argument == "--shortcut" || argument.starts_with("--shortcut=")) {
      std::optional<std::string> keys;
      if (argument != "--shortcut") {
        keys = argument.substr(std::string("--shortcut=").size());
      } else if (i + 1 < arguments.size()) {
        keys = arguments[++i];
      }
      if (!keys)
        return {StartChoice::BadUsage, "option '--shortcut' needs the keys, as Ctrl+Alt+M"};
      result.shortcut = ParseKeyChord(*keys);
      if (!result.shortcut) {
        return {StartChoice::BadUsage,
                "'" + *keys + "' is not a shortcut: give modifiers and a key, as Ctrl+Alt+M"};
      }
      continue;
    }
    if (argument == "--help" || argument == "-h") {
      asked = StartChoice::ShowHelp;
    } else if (argument == "--version" || argument == "-V") {
      asked = StartChoice::ShowVersion;
    } else {
      // A mistake anywhere wins over a help or version asked for beside it:
      // the user would otherwise not learn that the line was wrong.
      const bool looksLikeOption = argument.size() > 1 && argument[0] == '-';
      return {StartChoice::BadUsage, looksLikeOption ? "unknown option '" + argument + "'"
                                                     : "unexpected argument '" + argument + "'"};
    }
    // The first of --help and --version is answered, as in most tools.
    if (result.choice == StartChoice::RunLauncher) result.choice = asked;
  }
  return result;
}

CommandLine ParseCommandLine(int argc, char** argv) {
  std::vector<std::string> arguments;
  // Starts at 1 to skip the program's name. A null entry becomes an empty string, since building a
  // std::string from null is undefined; the parser then rejects it.
  for (int i = 1; i < argc; ++i) arguments.emplace_back(argv[i] ? argv[i] : "");
  return ParseCommandLine(arguments);
}

std::string UsageLine() {
  return std::string("Usage: ") + kProgramName + " [--shortcut KEYS] [--help] [--version]\n";
}

std::string HelpText() {
  std::string text = UsageLine() +
                     "An auto-hiding launcher bar along the top edge of the screen.\n"
                     "\n"
                     "  --shortcut KEYS  bring the bar down for the keyboard when KEYS are\n"
                     "                   pressed anywhere on the desktop, as Ctrl+Alt+M\n"
                     "  -h, --help       print this help and exit\n"
                     "  -V, --version    print the version and exit\n"
                     "\n"
                     "Started without arguments it shows the bar; touch the top edge of the\n"
                     "screen above its message window to bring the bar down.\n"
                     "\n"
                     "KEYS are Ctrl, Alt, Shift and Super joined by + to a letter, a digit,\n"
                     "F1 to F24, Space, Insert, Delete, Home, End, PageUp, PageDown or Pause;\n"
                     "a letter, digit or Space needs Ctrl, Alt or Super. With the bar down,\n"
                     "Left and Right choose a button, Enter opens it and Escape gives the\n"
                     "keys back. A shortcut another program holds is reported, and the bar\n"
                     "runs on without it.\n";
#if !defined(_WIN32)
  // Where the files go and what the bar needs only hold for the X11 build.
  text +=
      "\n"
      "Files: the settings (ralo.ini, setting.ini and the images 0.bmp to 2.bmp)\n"
      "lie beside the program when its folder also holds noroi.wav or skins/\n"
      "and can be written; otherwise, as for an installed copy, they lie in\n"
      "$XDG_CONFIG_HOME/mendle-launch (~/.config/mendle-launch). An installed\n"
      "copy reads its sound and skins from <prefix>/share/mendle-launch.\n"
      "\n"
      "The bar needs an X11 display; in a Wayland session it runs through\n"
      "XWayland.\n";
#endif
  return text;
}

std::string VersionText() {
  return std::string(kProgramName) + " " + MENDLE_VERSION + "\n";
}

std::optional<CommandAnswer> AnswerWithoutRunning(const CommandLine& commandLine) {
  switch (commandLine.choice) {
    case StartChoice::RunLauncher:
      return std::nullopt;
    case StartChoice::ShowHelp:
      return CommandAnswer{HelpText(), false, 0};
    case StartChoice::ShowVersion:
      return CommandAnswer{VersionText(), false, 0};
    case StartChoice::BadUsage:
      // For "-x" the first line reads "mendle-launch: unknown option '-x'", followed by the usage
      // line and the hint.
      return CommandAnswer{std::string(kProgramName) + ": " + commandLine.problem + "\n" +
                               UsageLine() + "Try '" + kProgramName + " --help' for more.\n",
                           true, kExitBadUsage};
  }
  // Reached only by a value outside the enumeration; it then counts as a normal start.
  return std::nullopt;
}

}  // namespace app
