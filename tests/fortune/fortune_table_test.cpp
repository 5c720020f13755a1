// SPDX-License-Identifier: MIT
// The fortune table: its shape, the six fixed entries and the text of
// every entry as the message box shows it.
#include "fortune/fortune_table.h"

#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

namespace {

using fortune::FortuneTable;
using fortune::FortuneText;
using fortune::kFortuneCount;

TEST(Uranai, EveryEntryHasItsNumberOfLines) {
  const std::vector<int> oneLine{4, 9};
  const std::vector<int> threeLines{1, 5, 11, 17, 21};
  for (int n = 0; n < kFortuneCount; ++n) {
    std::size_t expected = 2;
    for (int m : oneLine) expected = n == m ? 1 : expected;
    for (int m : threeLines) expected = n == m ? 3 : expected;
    EXPECT_EQ(FortuneTable(n).size(), expected) << "entry " << n;
  }
}

TEST(Uranai, FixedEntriesReadExactlyAsGiven) {
  struct Entry {
    int n;
    std::vector<std::string_view> lines;
  };
  const Entry fixed[] = {
      {0, {"今日はとってもダルイ一日｡家にずっといると", "新しい出会いがあるかも｡1"}},
      {4, {"気分的に絶食したくなるかも｡5"}},
      {9, {"ひょんなことから､借金の連帯保証人にされそう｡10"}},
      {10, {"なんにもない普通の一日｡", "唯一の気がかりは「天気はどうかな？」ぐらい。11"}},
      {11,
       {"友達にメールを出しまくろう｡", "なにげないことでもメールに書いてみても",
        "もらったほうは嬉しいんじゃない？12"}},
      {21,
       {"今日はすっごくいい日です｡", "ただし自家用のセスナで一飛びするといい日｡",
        "それしないとダメな日です｡22"}},
  };
  for (const Entry& entry : fixed) {
    const auto lines = FortuneTable(entry.n);
    ASSERT_EQ(lines.size(), entry.lines.size()) << "entry " << entry.n;
    for (std::size_t i = 0; i < lines.size(); ++i)
      EXPECT_EQ(lines[i], entry.lines[i]) << "entry " << entry.n << " line " << i;
  }
}

TEST(Uranai, LastLineEndsWithTheEntrysNumberCountedFromOne) {
  for (int n = 0; n < kFortuneCount; ++n) {
    const auto lines = FortuneTable(n);
    ASSERT_FALSE(lines.empty()) << "entry " << n;
    const std::string number = std::to_string(n + 1);
    const std::string_view last = lines.back();
    ASSERT_GT(last.size(), number.size()) << "entry " << n;
    EXPECT_EQ(last.substr(last.size() - number.size()), number) << "entry " << n;
    // Written directly after the text: no blank, and no digit that would
    // make it another number (entry 0 ends in 1, not in 11).
    const char before = last[last.size() - number.size() - 1];
    EXPECT_FALSE(before >= '0' && before <= '9') << "entry " << n;
    EXPECT_NE(before, ' ') << "entry " << n;
    // Only the last line carries the number.
    for (std::size_t i = 0; i + 1 < lines.size(); ++i) {
      const char end = lines[i].back();
      EXPECT_FALSE(end >= '0' && end <= '9') << "entry " << n << " line " << i;
    }
  }
}

TEST(Uranai, LinesAreNonEmptyTextWithoutLineBreaks) {
  for (int n = 0; n < kFortuneCount; ++n)
    for (std::string_view line : FortuneTable(n)) {
      EXPECT_GT(line.size(), std::to_string(n + 1).size()) << "entry " << n;
      EXPECT_EQ(line.find('\r'), std::string_view::npos) << "entry " << n;
      EXPECT_EQ(line.find('\n'), std::string_view::npos) << "entry " << n;
    }
}

TEST(Uranai, OurEntriesUseTheHalfWidthStopAndComma) {
  const std::vector<int> fixed{0, 4, 9, 10, 11, 21};
  for (int n = 0; n < kFortuneCount; ++n) {
    bool isFixed = false;
    for (int m : fixed) isFixed |= n == m;
    if (isFixed) continue;
    std::string all;
    for (std::string_view line : FortuneTable(n)) all += line;
    EXPECT_NE(all.find("｡"), std::string::npos) << "entry " << n;
    EXPECT_EQ(all.find("。"), std::string::npos) << "entry " << n;
    EXPECT_EQ(all.find("、"), std::string::npos) << "entry " << n;
    // The first line characterises the day.
    EXPECT_NE(std::string(FortuneTable(n).front()).find("日"), std::string::npos) << "entry " << n;
  }
}

TEST(Uranai, EntriesDiffer) {
  for (int a = 0; a < kFortuneCount; ++a)
    for (int b = a + 1; b < kFortuneCount; ++b)
      EXPECT_NE(FortuneText(a), FortuneText(b)) << a << " and " << b;
}

TEST(Uranai, TextJoinsTheLinesWithCrLfAndEndsWithoutOne) {
  EXPECT_EQ(FortuneText(4), "気分的に絶食したくなるかも｡5");
  EXPECT_EQ(FortuneText(0),
            "今日はとってもダルイ一日｡家にずっといると\r\n新しい出会いがあるかも｡1");
  EXPECT_EQ(FortuneText(21),
            "今日はすっごくいい日です｡\r\nただし自家用のセスナで一飛びするといい日｡\r\n"
            "それしないとダメな日です｡22");
}

TEST(Uranai, NumbersOutsideTheTableHaveNoEntry) {
  for (int n : {-1, 22, 23, 1000, -1000}) {
    EXPECT_TRUE(FortuneTable(n).empty()) << n;
    EXPECT_EQ(FortuneText(n), "") << n;
  }
}

}  // namespace
