// SPDX-License-Identifier: MIT
#include "storage/settings_file.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "storage/temp_folder.h"

namespace storage {
namespace {

using namespace std::string_literals;

class SettingsFileTest : public ::testing::Test {
 protected:
  // Starts from a fresh Settings, so a value the bytes do not supply shows up as its default.
  Settings ReadFile(const std::string& bytes) {
    folder.Put("ralo.ini", bytes);
    Settings settings;
    ReadSettingsFrom(folder.File("ralo.ini"), settings);
    return settings;
  }

  // GoogleTest builds a new fixture for each test, so no ralo.ini carries over from one test to
  // the next.
  testing::TempFolder folder;
};

TEST_F(SettingsFileTest, NoFileMeansNoSkinSpeed8AndNoCache) {
  Settings settings;
  ReadSettingsFrom(folder.File("ralo.ini"), settings);
  EXPECT_EQ(settings.skinFileName, "");
  EXPECT_EQ(settings.appearSpeed, 8);
  EXPECT_FALSE(settings.imageCacheEnabled);

  ASSERT_TRUE(WriteSettingsTo(folder.File("ralo.ini"), settings));
  // An empty name is still written as a pair of quotes, which keeps the speed in second place.
  EXPECT_EQ(folder.Get("ralo.ini"), "\"\"\r\n8\r\n#FALSE#\r\n");
}

TEST_F(SettingsFileTest, ReadsAllThreeValues) {
  Settings settings = ReadFile("\"sakura.skin\"\r\n16\r\n#TRUE#\r\n");
  EXPECT_EQ(settings.skinFileName, "sakura.skin");
  EXPECT_EQ(settings.appearSpeed, 16);
  EXPECT_TRUE(settings.imageCacheEnabled);
}

TEST_F(SettingsFileTest, OnlyTheFirstLineTakesTheSkinAndLeavesTheRest) {
  Settings settings = ReadFile("\"blue.skin\"\r\n");
  EXPECT_EQ(settings.skinFileName, "blue.skin");
  EXPECT_EQ(settings.appearSpeed, 8);
  EXPECT_FALSE(settings.imageCacheEnabled);
}

// A short file replaces what it holds and leaves the rest as it was; the
// speed rule still runs, also when there is no file.
TEST_F(SettingsFileTest, ValuesNotReadKeepWhatTheyHeld) {
  Settings settings{"old.skin", 4, true};
  folder.Put("ralo.ini", "\"new.skin\"");
  ReadSettingsFrom(folder.File("ralo.ini"), settings);
  EXPECT_EQ(settings.skinFileName, "new.skin");
  EXPECT_EQ(settings.appearSpeed, 4);
  EXPECT_TRUE(settings.imageCacheEnabled);

  // 3 is not an offered speed, so it becomes 8 although the missing file supplies nothing; the 4
  // above and the 32 below are offered and stay.
  settings = {"old.skin", 3, true};
  ReadSettingsFrom(folder.File("missing.ini"), settings);
  EXPECT_EQ(settings.skinFileName, "old.skin");
  EXPECT_EQ(settings.appearSpeed, 8);
  EXPECT_TRUE(settings.imageCacheEnabled);

  settings = {"old.skin", 32, true};
  folder.Put("empty.ini", "");
  ReadSettingsFrom(folder.File("empty.ini"), settings);
  EXPECT_EQ(settings.skinFileName, "old.skin");
  EXPECT_EQ(settings.appearSpeed, 32);
}

TEST_F(SettingsFileTest, SpeedsOutsideTheOfferedOnesBecome8) {
  // 99999 does not fit in 16 bits and ends as 8 like the text "abc", while blanks or quotes around
  // a valid number do no harm.
  struct Case {
    const char* line;
    std::int16_t speed;
  } cases[] = {
      {"1", 1},  {"4", 4},   {"8", 8},     {"16", 16},   {"32", 32},
      {"5", 8},  {"abc", 8}, {"0", 8},     {"-8", 8},    {"2", 8},
      {"64", 8}, {"", 8},    {"99999", 8}, {" 16 ", 16}, {"\"4\"", 4},
  };
  for (const auto& c : cases) {
    Settings settings = ReadFile(std::string("\"\"\r\n") + c.line + "\r\n#TRUE#\r\n");
    EXPECT_EQ(settings.appearSpeed, c.speed) << "speed line: " << c.line;
    // The flag follows the speed, so reading it as true shows that a bad or empty speed still used
    // up exactly one value.
    EXPECT_TRUE(settings.imageCacheEnabled) << "speed line: " << c.line;
  }
}

TEST_F(SettingsFileTest, BadBytesReadAsFarAsTheyGo) {
  // The binary case gives its length, 6, because its first byte is NUL and would otherwise end the
  // string; the name stops at the comma and the byte after it is no number, hence 8. With the
  // unbalanced quote, the name swallows the line ends and everything after them, so speed and flag
  // keep their defaults.
  struct Case {
    const char* what;
    std::string bytes;
    std::string skin;
    std::int16_t speed;
    bool cache;
  } cases[] = {
      {"binary", std::string("\x00\x01\xFF\xFE,\x80", 6), "\0\x01\xFF\xFE"s, 8, false},
      {"unbalanced quote", "\"skin\r\n16\r\n#TRUE#\r\n", "skin\r\n16\r\n#TRUE#\r\n", 8, false},
      {"LF only", "\"a.skin\"\n4\n#TRUE#\n", "a.skin", 4, true},
      {"CR only", "\"a.skin\"\r4\r#TRUE#\r", "a.skin", 4, true},
      {"one line, commas", "\"a,b.skin\",16,#TRUE#", "a,b.skin", 16, true},
      {"extra values ignored", "\"a\"\r\n1\r\n#TRUE#\r\n\"b\"\r\n2\r\n", "a", 1, true},
      {"lower-case true", "\"\"\r\n8\r\ntrue\r\n", "", 8, true},
  };
  for (const auto& c : cases) {
    Settings settings = ReadFile(c.bytes);
    EXPECT_EQ(settings.skinFileName, c.skin) << c.what;
    EXPECT_EQ(settings.appearSpeed, c.speed) << c.what;
    EXPECT_EQ(settings.imageCacheEnabled, c.cache) << c.what;
  }
}

// The second byte of the first character is 5C, a backslash in ASCII, so the bytes must be decoded
// in pairs. The name is expected back as UTF-8.
TEST_F(SettingsFileTest, ReadsASkinNameWrittenInCodePage932) {
  // "ソフト.skin" as a Japanese Windows install writes it.
  Settings settings = ReadFile("\"\x83\x5c\x83\x74\x83\x67.skin\"\r\n32\r\n#TRUE#\r\n");
  EXPECT_EQ(settings.skinFileName, "ソフト.skin");
  EXPECT_EQ(settings.appearSpeed, 32);
  EXPECT_TRUE(settings.imageCacheEnabled);
}

TEST_F(SettingsFileTest, WriteThenReadGivesTheSameSettings) {
  // The name holds a comma and quotes: the outer quotes protect the comma, and each inner quote is
  // doubled in the file.
  const Settings written{"夏の,\"空\".skin", 32, true};
  ASSERT_TRUE(WriteSettingsTo(folder.File("ralo.ini"), written));
  EXPECT_EQ(folder.Get("ralo.ini"), "\"夏の,\"\"空\"\".skin\"\r\n32\r\n#TRUE#\r\n");
  Settings read;
  ReadSettingsFrom(folder.File("ralo.ini"), read);
  EXPECT_EQ(read.skinFileName, written.skinFileName);
  EXPECT_EQ(read.appearSpeed, written.appearSpeed);
  EXPECT_EQ(read.imageCacheEnabled, written.imageCacheEnabled);
}

TEST_F(SettingsFileTest, FailedWriteKeepsTheEarlierFile) {
  const std::string earlier = "\"keep.skin\"\r\n4\r\n#TRUE#\r\n";
  const Settings settings{"new.skin", 8, false};

  EXPECT_FALSE(WriteSettingsTo(folder.File("no-such-folder/ralo.ini"), settings));

  // A folder in the file's place cannot be replaced by the rename.
  std::filesystem::create_directory(folder.File("ralo.ini"));
  folder.Put("ralo.ini/inside", earlier);
  EXPECT_FALSE(WriteSettingsTo(folder.File("ralo.ini"), settings));
  EXPECT_EQ(folder.Get("ralo.ini/inside"), earlier);
  // Only the ralo.ini folder itself counts, not the file inside it.
  EXPECT_EQ(folder.EntryCount(), 1u) << "a temporary file was left behind";

  // Skipping returns from the test at once, so this comes after the checks that need no
  // permissions and before the folder is made read-only.
  if (!testing::ReadOnlyFoldersStopWrites())
    GTEST_SKIP() << "a read-only folder does not stop this process writing";
  // The folder has to go before a plain file can take its name.
  std::filesystem::remove_all(folder.File("ralo.ini"));
  folder.Put("ralo.ini", earlier);
  // Without write permission no entry can be added or replaced, while read and execute still let
  // the check below open the earlier file.
  std::filesystem::permissions(
      folder.Path(), std::filesystem::perms::owner_read | std::filesystem::perms::owner_exec);
  EXPECT_FALSE(WriteSettingsTo(folder.File("ralo.ini"), settings));
  EXPECT_EQ(folder.Get("ralo.ini"), earlier);
}

TEST(SpeedRule, KeepsOnlyTheOfferedSpeeds) {
  // The range passes both ends of the offered speeds, 1 and 32, and takes in zero and negatives.
  for (int speed = -40; speed <= 40; ++speed) {
    Settings settings{"", static_cast<std::int16_t>(speed), false};
    ApplySpeedRule(settings);
    bool offered = speed == 1 || speed == 4 || speed == 8 || speed == 16 || speed == 32;
    EXPECT_EQ(settings.appearSpeed, offered ? speed : 8) << speed;
  }
}

TEST(FormatSettings, WritesThreeLines) {
  EXPECT_EQ(FormatSettings({"", 8, false}), "\"\"\r\n8\r\n#FALSE#\r\n");
  // The formatter writes -1 as it stands; it does not apply the speed rule.
  EXPECT_EQ(FormatSettings({"a.skin", -1, true}), "\"a.skin\"\r\n-1\r\n#TRUE#\r\n");
}

}  // namespace
}  // namespace storage
