// Reading the program's arguments, and what each answer prints.
#include "app/command_line.h"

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

}  // namespace
