// SPDX-License-Identifier: MIT
// Reading the program's arguments, and what each answer prints.
#include "app/command_line.h"

#include "app/key_chord.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using app::StartChoice;

// One row: the arguments without the program name, then the choice and the problem text expected
// for them. The problem is empty for every choice but BadUsage.
struct Case {
  std::vector<std::string> arguments;
  StartChoice choice;
  std::string problem;
};

// Two rules meet in these rows: among good options the first decides, but one bad argument
// outweighs them all, whether it stands before or after. Of two bad ones the first is named, as
// with -platform and offscreen. A lone dash and an empty string count as arguments, not options.
TEST(CommandLineTest, ChoicesAndProblems) {
  const std::vector<Case> cases = {
      {{}, StartChoice::RunLauncher, ""},
      {{"--help"}, StartChoice::ShowHelp, ""},
      {{"-h"}, StartChoice::ShowHelp, ""},
      {{"--version"}, StartChoice::ShowVersion, ""},
      {{"-V"}, StartChoice::ShowVersion, ""},
      // The first of the two is answered.
      {{"--version", "--help"}, StartChoice::ShowVersion, ""},
      {{"--help", "--version"}, StartChoice::ShowHelp, ""},
      {{"--frobnicate"}, StartChoice::BadUsage, "unknown option '--frobnicate'"},
      {{"-x"}, StartChoice::BadUsage, "unknown option '-x'"},
      // Values and abbreviations are not guessed at.
      {{"--help=yes"}, StartChoice::BadUsage, "unknown option '--help=yes'"},
      {{"--vers"}, StartChoice::BadUsage, "unknown option '--vers'"},
      // Qt's own options are not taken either: the program has no use for them.
      {{"-platform", "offscreen"}, StartChoice::BadUsage, "unknown option '-platform'"},
      {{"file.txt"}, StartChoice::BadUsage, "unexpected argument 'file.txt'"},
      {{"-"}, StartChoice::BadUsage, "unexpected argument '-'"},
      {{""}, StartChoice::BadUsage, "unexpected argument ''"},
      // A mistake beside --help is still reported.
      {{"--help", "--bogus"}, StartChoice::BadUsage, "unknown option '--bogus'"},
      {{"--bogus", "--help"}, StartChoice::BadUsage, "unknown option '--bogus'"},
  };
  for (const Case& c : cases) {
    std::string line;
    // The brackets keep an empty argument, traced as [], apart from no arguments at all, traced as
    // nothing.
    for (const auto& a : c.arguments) line += "[" + a + "]";
    SCOPED_TRACE(line);
    const app::CommandLine parsed = app::ParseCommandLine(c.arguments);
    EXPECT_EQ(parsed.choice, c.choice);
    EXPECT_EQ(parsed.problem, c.problem);
  }
}

// Both calls pass the same argv, so only the count tells them apart: with 1 the --help behind the
// program name must not be looked at.
TEST(CommandLineTest, ArgvSkipsTheProgramName) {
  char name[] = "mendle-launch";
  char help[] = "--help";
  char* argv[] = {name, help, nullptr};
  EXPECT_EQ(app::ParseCommandLine(1, argv).choice, StartChoice::RunLauncher);
  EXPECT_EQ(app::ParseCommandLine(2, argv).choice, StartChoice::ShowHelp);
}

TEST(CommandLineTest, AnswersGoToTheirStreamsWithTheirStatus) {
  // A default CommandLine gets no answer at all, rather than an answer with empty text.
  EXPECT_FALSE(app::AnswerWithoutRunning({}).has_value());

  const auto help = app::AnswerWithoutRunning({StartChoice::ShowHelp, ""});
  ASSERT_TRUE(help);
  EXPECT_EQ(help->exitStatus, 0);
  EXPECT_FALSE(help->toStandardError);
  // rfind with position 0 can match only at the start, so this tests for a prefix without
  // searching the rest.
  EXPECT_EQ(help->text.rfind(app::UsageLine(), 0), 0u) << "help begins with the usage line";
  EXPECT_NE(help->text.find("--version"), std::string::npos);

  const auto version = app::AnswerWithoutRunning({StartChoice::ShowVersion, ""});
  ASSERT_TRUE(version);
  EXPECT_EQ(version->exitStatus, 0);
  // The whole text is compared, so a missing line feed fails too.
  EXPECT_EQ(version->text, std::string("mendle-launch ") + MENDLE_TEST_VERSION + "\n");

  const auto bad = app::AnswerWithoutRunning({StartChoice::BadUsage, "unknown option '-q'"});
  ASSERT_TRUE(bad);
  EXPECT_EQ(bad->exitStatus, 2);
  EXPECT_TRUE(bad->toStandardError);
  // The problem comes first, after the program's name, and the usage line follows directly on the
  // next line.
  EXPECT_EQ(bad->text.rfind("mendle-launch: unknown option '-q'\n" + app::UsageLine(), 0), 0u);
}

struct ShortcutCase {
  std::vector<std::string> arguments;
  StartChoice choice;
  std::string shortcut;  // as KeyChordText prints it; empty for none
};

TEST(CommandLineTest, TheShortcutOption) {
  const std::string noKeys = "option '--shortcut' needs the keys, as Ctrl+Alt+M";
  const std::vector<ShortcutCase> cases = {
      {{}, StartChoice::RunLauncher, ""},
      {{"--shortcut", "Ctrl+Alt+M"}, StartChoice::RunLauncher, "Ctrl+Alt+M"},
      {{"--shortcut=ctrl+alt+m"}, StartChoice::RunLauncher, "Ctrl+Alt+M"},
      // Modifiers in any order and case, printed in one order.
      {{"--shortcut", "ALT+Control+Shift+f12"}, StartChoice::RunLauncher, "Ctrl+Alt+Shift+F12"},
      {{"--shortcut", "Super+Space"}, StartChoice::RunLauncher, "Super+Space"},
      {{"--shortcut", "Win+PageDown"}, StartChoice::RunLauncher, "Super+PageDown"},
      {{"--shortcut", "Meta+7"}, StartChoice::RunLauncher, "Super+7"},
      // A function key may stand alone; the last option given counts.
      {{"--shortcut", "F9", "--shortcut", "Shift+F24"}, StartChoice::RunLauncher, "Shift+F24"},
      // Help is still answered beside a shortcut.
      {{"--shortcut", "Ctrl+Alt+M", "--help"}, StartChoice::ShowHelp, "Ctrl+Alt+M"},
  };
  for (const ShortcutCase& c : cases) {
    std::string line;
    for (const auto& a : c.arguments) line += "[" + a + "]";
    SCOPED_TRACE(line);
    const app::CommandLine parsed = app::ParseCommandLine(c.arguments);
    EXPECT_EQ(parsed.choice, c.choice);
    EXPECT_EQ(parsed.shortcut ? app::KeyChordText(*parsed.shortcut) : "", c.shortcut);
  }
}

TEST(CommandLineTest, WhatIsNotAShortcutIsAUsageError) {
  const std::vector<std::pair<std::vector<std::string>, std::string>> cases = {
      {{"--shortcut"}, "option '--shortcut' needs the keys, as Ctrl+Alt+M"},
      {{"--shortcut="}, "'' is not a shortcut: give modifiers and a key, as Ctrl+Alt+M"},
      // Keys the user types would be swallowed: a letter, a digit or Space
      // needs Ctrl, Alt or Super; Shift is not enough.
      {{"--shortcut", "M"}, "'M' is not a shortcut: give modifiers and a key, as Ctrl+Alt+M"},
      {{"--shortcut", "Shift+M"},
       "'Shift+M' is not a shortcut: give modifiers and a key, as Ctrl+Alt+M"},
      {{"--shortcut", "Space"},
       "'Space' is not a shortcut: give modifiers and a key, as Ctrl+Alt+M"},
      {{"--shortcut", "Ctrl+Ctrl+M"},
       "'Ctrl+Ctrl+M' is not a shortcut: give modifiers and a key, as Ctrl+Alt+M"},
      {{"--shortcut", "Hyper+M"},
       "'Hyper+M' is not a shortcut: give modifiers and a key, as Ctrl+Alt+M"},
      {{"--shortcut", "Ctrl+Alt+"},
       "'Ctrl+Alt+' is not a shortcut: give modifiers and a key, as Ctrl+Alt+M"},
      {{"--shortcut", "Ctrl+Alt+MM"},
       "'Ctrl+Alt+MM' is not a shortcut: give modifiers and a key, as Ctrl+Alt+M"},
      {{"--shortcut", "Ctrl+F0"},
       "'Ctrl+F0' is not a shortcut: give modifiers and a key, as Ctrl+Alt+M"},
      {{"--shortcut", "Ctrl+F25"},
       "'Ctrl+F25' is not a shortcut: give modifiers and a key, as Ctrl+Alt+M"},
      {{"--shortcut", "Ctrl+F01"},
       "'Ctrl+F01' is not a shortcut: give modifiers and a key, as Ctrl+Alt+M"},
      {{"--shortcut", "Ctrl+Alt+é"},
       "'Ctrl+Alt+é' is not a shortcut: give modifiers and a key, as Ctrl+Alt+M"},
      // The option's value is never taken for another option.
      {{"--shortcut", "--help"},
       "'--help' is not a shortcut: give modifiers and a key, as Ctrl+Alt+M"},
  };
  for (const auto& [arguments, problem] : cases) {
    SCOPED_TRACE(arguments.back());
    const app::CommandLine parsed = app::ParseCommandLine(arguments);
    EXPECT_EQ(parsed.choice, StartChoice::BadUsage);
    EXPECT_EQ(parsed.problem, problem);
  }
}

TEST(CommandLineTest, TheHelpTellsOfTheShortcut) {
  EXPECT_NE(app::HelpText().find("--shortcut KEYS"), std::string::npos);
  EXPECT_NE(app::UsageLine().find("[--shortcut KEYS]"), std::string::npos);
}

}  // namespace
