// SPDX-License-Identifier: MIT
// Today's fortune as the menu's item 6 shows it: the scores, the fortune,
// once per run, and the refusal after that.
#include "fortune/today_fortune.h"

#include <gtest/gtest.h>

#include <array>
#include <optional>
#include <regex>
#include <set>
#include <string>
#include <vector>

#include "app/launcher.h"
#include "fake/fake_platform.h"
#include "fortune/fortune_table.h"
#include "menu/menu_command.h"
#include "menu/menu_window.h"

namespace {

using platform::MessageButtons;

constexpr std::int16_t kFortuneItem = 6;

std::vector<std::string> SplitCrLf(const std::string& text) {
  std::vector<std::string> lines;
  std::size_t start = 0;
  for (;;) {
    const std::size_t end = text.find("\r\n", start);
    lines.push_back(text.substr(start, end == std::string::npos ? end : end - start));
    if (end == std::string::npos) return lines;
    start = end + 2;
  }
}

// What one fortune box said, taken apart.
struct Reading {
  std::array<int, 3> scores{};
  int entry = -1;
  std::size_t lineCount = 0;
};

// Checks the whole form of a fortune message; the entry is found from the
// fortune's lines.
std::optional<Reading> Parse(const std::string& message) {
  static const std::regex kScores("金銭運([0-9])  健康運([0-9])  恋愛運([0-9])");
  const std::vector<std::string> lines = SplitCrLf(message);
  std::smatch m;
  if (lines.size() < 3 || !std::regex_match(lines[0], m, kScores) || !lines[1].empty())
    return std::nullopt;
  Reading reading;
  for (int i = 0; i < 3; ++i) reading.scores[static_cast<std::size_t>(i)] = std::stoi(m[i + 1]);
  reading.lineCount = lines.size();
  const std::vector<std::string> fortuneLines(lines.begin() + 2, lines.end());
  for (int n = 0; n < fortune::kFortuneCount; ++n) {
    const auto entry = fortune::FortuneTable(n);
    if (std::vector<std::string>(entry.begin(), entry.end()) == fortuneLines) reading.entry = n;
  }
  if (reading.entry < 0) return std::nullopt;
  return reading;
}

class TodayFortuneTest : public ::testing::Test {
 protected:
  // The first poll makes the menu window, whose load fills the labels.
  void SetUp() override {
    launcher.Start();
    launcher.MenuWindow();
  }

  fake::TempDir dir;
  fake::FakePlatform os{dir.path()};
  app::Launcher launcher{os.platform()};
};

TEST_F(TodayFortuneTest, FirstUseShowsScoresAndAFortuneThenMarksTheLabel) {
  std::string labelWhileOpen;
  bool takenWhileOpen = false;
  os.dialogs().AnswerMessageBox([&](const fake::FakeDialogs::MessageBoxCall&) {
    labelWhileOpen = launcher.MenuState().menuLabels[6];
    takenWhileOpen = launcher.FortuneTaken();
    return platform::MessageAnswer::Ok;
  });
  EXPECT_EQ(launcher.MenuState().menuLabels[6], "本日の運勢");
  menu::MenuCommand(launcher, kFortuneItem);

  ASSERT_EQ(os.dialogs().messageBoxes().size(), 1u);
  const auto& box = os.dialogs().messageBoxes()[0];
  EXPECT_EQ(box.title, "本日の運勢");
  EXPECT_EQ(box.buttons, MessageButtons::Ok);
  EXPECT_TRUE(Parse(box.text).has_value()) << box.text;
  // The item waits for the box: the label changes once it has closed.
  EXPECT_TRUE(takenWhileOpen);
  EXPECT_EQ(labelWhileOpen, "本日の運勢");
  EXPECT_EQ(launcher.MenuState().menuLabels[6], "本日の運勢 不可");
  EXPECT_TRUE(launcher.FortuneTaken());
}

TEST_F(TodayFortuneTest, LaterUsesOnlyRefuseAndDrawNothing) {
  menu::MenuCommand(launcher, kFortuneItem);
  for (int use = 0; use < 2; ++use) {
    platform::Random before = launcher.Rnd();
    os.clock().Advance(60000);
    menu::MenuCommand(launcher, kFortuneItem);
    // The generator was neither re-seeded nor drawn from.
    platform::Random after = launcher.Rnd();
    EXPECT_EQ(after.Next(), before.Next());
  }
  const auto& boxes = os.dialogs().messageBoxes();
  ASSERT_EQ(boxes.size(), 3u);
  for (std::size_t i = 1; i < boxes.size(); ++i) {
    EXPECT_EQ(boxes[i].text, "本日の運勢は一日一回しか出来ません。");
    EXPECT_EQ(boxes[i].title, "本日の運勢");
    EXPECT_EQ(boxes[i].buttons, MessageButtons::Ok);
  }
  EXPECT_EQ(launcher.MenuState().menuLabels[6], "本日の運勢 不可");
}

TEST_F(TodayFortuneTest, ANewRunAllowsTheFortuneAgain) {
  menu::MenuCommand(launcher, kFortuneItem);
  launcher.Unload();

  fake::FakePlatform next(dir.path());
  app::Launcher rerun(next.platform());
  rerun.Start();
  rerun.MenuWindow();
  EXPECT_FALSE(rerun.FortuneTaken());
  EXPECT_EQ(rerun.MenuState().menuLabels[6], "本日の運勢");
  menu::MenuCommand(rerun, kFortuneItem);
  ASSERT_EQ(next.dialogs().messageBoxes().size(), 1u);
  EXPECT_TRUE(Parse(next.dialogs().messageBoxes()[0].text).has_value());
}

// Many runs at different times of day: every message has the exact form,
// each score takes every value 0..4 and nothing else, and every entry of
// the table comes up.
TEST(TodayFortuneRuns, MessagesHaveTheirFormAndCoverScoresAndEntries) {
  fake::TempDir dir;
  std::array<std::set<int>, 3> scores;
  std::set<int> entries;
  for (int run = 0; run < 600; ++run) {
    fake::FakePlatform os(dir.path());
    os.clock().SetSecondsSinceMidnight(1.0 + run * 137.031);
    app::Launcher launcher(os.platform());
    menu::MenuCommand(launcher, kFortuneItem);
    ASSERT_EQ(os.dialogs().messageBoxes().size(), 1u);
    const std::string& text = os.dialogs().messageBoxes()[0].text;
    const std::optional<Reading> reading = Parse(text);
    ASSERT_TRUE(reading.has_value()) << text;
    for (std::size_t i = 0; i < 3; ++i) scores[i].insert(reading->scores[i]);
    entries.insert(reading->entry);

    // The scores, an empty line and the fortune's lines; the message ends
    // with the entry's number, not with a line break.
    EXPECT_EQ(reading->lineCount, 2 + fortune::FortuneTable(reading->entry).size()) << text;
    const std::string number = std::to_string(reading->entry + 1);
    EXPECT_EQ(text.substr(text.size() - number.size()), number) << text;
  }
  for (const auto& seen : scores) EXPECT_EQ(seen, (std::set<int>{0, 1, 2, 3, 4}));
  EXPECT_EQ(entries.size(), static_cast<std::size_t>(fortune::kFortuneCount));
}

TEST(TodayFortuneRuns, OneLineAndThreeLineEntriesGiveThreeAndFiveLines) {
  fake::TempDir dir;
  std::set<std::size_t> seen;
  for (int run = 0; run < 600 && seen.size() < 2; ++run) {
    fake::FakePlatform os(dir.path());
    os.clock().SetSecondsSinceMidnight(3.0 + run * 61.7);
    app::Launcher launcher(os.platform());
    menu::MenuCommand(launcher, kFortuneItem);
    const std::string& text = os.dialogs().messageBoxes().at(0).text;
    const std::optional<Reading> reading = Parse(text);
    ASSERT_TRUE(reading.has_value()) << text;
    const std::size_t lines = fortune::FortuneTable(reading->entry).size();
    if (lines == 2) continue;
    seen.insert(lines);
    EXPECT_EQ(SplitCrLf(text).size(), lines + 2) << text;
    if (lines == 1) {
      EXPECT_EQ(text.substr(text.find("\r\n")), "\r\n\r\n" + fortune::FortuneText(reading->entry));
    }
  }
  EXPECT_EQ(seen, (std::set<std::size_t>{1, 3}));
}

TEST(TodayFortuneRuns, TheSameTimeOfDayGivesTheSameFortuneAndAnotherTimeMayNot) {
  fake::TempDir dir;
  auto draw = [&](double seconds) {
    fake::FakePlatform os(dir.path());
    os.clock().SetSecondsSinceMidnight(seconds);
    app::Launcher launcher(os.platform());
    menu::MenuCommand(launcher, kFortuneItem);
    return os.dialogs().messageBoxes().at(0).text;
  };
  std::set<std::string> differentTimes;
  for (int k = 0; k < 20; ++k) {
    const double seconds = 40000.25 + k * 911.5;
    EXPECT_EQ(draw(seconds), draw(seconds));
    differentTimes.insert(draw(seconds));
  }
  // Seeded from the clock: twenty times of day do not all give one text.
  EXPECT_GT(differentTimes.size(), 10u);
}

TEST(TodayFortuneRuns, TodayFortuneIsOneEntryOfTheTable) {
  fake::TempDir dir;
  fake::FakePlatform os(dir.path());
  app::Launcher launcher(os.platform());
  for (int k = 0; k < 50; ++k) {
    os.clock().Advance(1234);
    platform::Random rnd = launcher.Rnd();
    const std::string text = fortune::TodayFortune(os.platform().clock, rnd);
    bool found = false;
    for (int n = 0; n < fortune::kFortuneCount; ++n) found |= text == fortune::FortuneText(n);
    EXPECT_TRUE(found) << text;
  }
}

}  // namespace
