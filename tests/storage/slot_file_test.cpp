// SPDX-License-Identifier: MIT
#include "storage/slot_file.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "storage/temp_folder.h"

namespace storage {
namespace {

// Three groups of 51 slots, 0 to 50, make 153 values in a full file.
constexpr int kAllSlots = kGroups * kSlotsPerGroup;

// The value a test file holds at position i (0-based): distinct per slot,
// with a comma and Japanese text so that neither can hide a shift.
std::string PathNumber(int i) {
  return "/opt/アプリ " + std::to_string(i) + ",x";
}

// Uses the quoted, CR LF ended form that the writer produces, so the result serves both as input
// and as the bytes expected after a write. A count of 0 gives an empty file.
std::string FileOfValues(int count) {
  std::string bytes;
  for (int i = 0; i < count; ++i) bytes += "\"" + PathNumber(i) + "\"\r\n";
  return bytes;
}

// Counts CR LF pairs only. Stepping on by 2 moves past the pair just found; without it the search
// would find the same one forever.
int CountLines(const std::string& bytes) {
  int lines = 0;
  for (std::size_t p = 0; (p = bytes.find("\r\n", p)) != std::string::npos; p += 2) ++lines;
  return lines;
}

// kLastSlot is an index and not a count, hence the <= in the inner loop.
SlotPaths TableOf(const std::string& text) {
  SlotPaths slots;
  for (int g = 0; g < kGroups; ++g)
    for (int s = 0; s <= kLastSlot; ++s) slots.At(g, s) = text;
  return slots;
}

class SlotFileTest : public ::testing::Test {
 protected:
  std::string SlotFile() const { return folder.File("setting.ini"); }
  testing::TempFolder folder;
};

TEST_F(SlotFileTest, MissingFileLeavesTheTableAsItIs) {
  SlotPaths slots = TableOf("kept");
  ReadSlotsFrom(SlotFile(), slots);
  for (int g = 0; g < kGroups; ++g)
    for (int s = 0; s <= kLastSlot; ++s) EXPECT_EQ(slots.At(g, s), "kept");
}

// The file fills the slots group by group and stops where it runs out: the
// slots after the last value keep what they held.
TEST_F(SlotFileTest, ShortFilesFillTheSlotsTheyReach) {
  // The counts sit on and beside the group borders at 51 and 102, and 152 leaves just the very
  // last slot unfilled.
  for (int count : {0, 1, 50, 51, 52, 60, 101, 102, 103, 152}) {
    folder.Put("setting.ini", FileOfValues(count));
    SlotPaths slots = TableOf("kept");
    ReadSlotsFrom(SlotFile(), slots);
    for (int i = 0; i < kAllSlots; ++i) {
      // Position 60, for example, is group 60 / 51 = 1, slot 60 % 51 = 9.
      const std::string& slot = slots.At(i / kSlotsPerGroup, i % kSlotsPerGroup);
      EXPECT_EQ(slot, i < count ? PathNumber(i) : "kept") << count << " values, slot " << i;
    }
  }
}

TEST_F(SlotFileTest, SixtyValuesFillGroup0AndNineSlotsOfGroup1) {
  folder.Put("setting.ini", FileOfValues(60));
  SlotPaths slots;
  ReadSlotsFrom(SlotFile(), slots);
  for (int s = 0; s <= kLastSlot; ++s) EXPECT_EQ(slots.At(0, s), PathNumber(s));
  // Group 0 takes values 0 to 50, so group 1 starts at value 51 and its slot 8 holds value 59, the
  // last of the sixty.
  for (int s = 0; s <= 8; ++s) EXPECT_EQ(slots.At(1, s), PathNumber(51 + s));
  for (int s = 9; s <= kLastSlot; ++s) EXPECT_EQ(slots.At(1, s), "");
  for (int s = 0; s <= kLastSlot; ++s) EXPECT_EQ(slots.At(2, s), "");

  ASSERT_TRUE(WriteSlotsTo(SlotFile(), slots));
  auto written = folder.Get("setting.ini");
  ASSERT_TRUE(written.has_value());
  // A write puts out a line for each slot, filled or not, so a file of 60 lines grows to 153.
  EXPECT_EQ(CountLines(*written), kAllSlots);
  EXPECT_EQ(written->substr(0, FileOfValues(60).size()), FileOfValues(60));
  EXPECT_EQ(written->substr(FileOfValues(60).size()), [] {
    std::string empties;
    for (int i = 60; i < kAllSlots; ++i) empties += "\"\"\r\n";
    return empties;
  }());
}

TEST_F(SlotFileTest, ValuesAfterThe153rdAreIgnoredAndGoneAfterTheNextWrite) {
  folder.Put("setting.ini", FileOfValues(200));
  SlotPaths slots;
  ReadSlotsFrom(SlotFile(), slots);
  EXPECT_EQ(slots.At(0, 0), PathNumber(0));
  EXPECT_EQ(slots.At(2, 50), PathNumber(152));

  ASSERT_TRUE(WriteSlotsTo(SlotFile(), slots));
  EXPECT_EQ(folder.Get("setting.ini"), FileOfValues(kAllSlots));
}

TEST_F(SlotFileTest, AnEmptyTableIs153EmptyLines) {
  std::string empties;
  for (int i = 0; i < kAllSlots; ++i) empties += "\"\"\r\n";
  EXPECT_EQ(FormatSlots(SlotPaths{}), empties);

  ASSERT_TRUE(WriteSlotsTo(SlotFile(), SlotPaths{}));
  EXPECT_EQ(folder.Get("setting.ini"), empties);

  // Empty slots read back as empty slots, not as what was there before.
  SlotPaths slots = TableOf("stale");
  ReadSlotsFrom(SlotFile(), slots);
  EXPECT_EQ(FormatSlots(slots), empties);
}

// Quotes, commas, line breaks and outer blanks all mean something in the file format, so they must
// come back as part of the value. The slots used include the first and last of group 0 and the
// last of the table, where a shift by one would show.
TEST_F(SlotFileTest, OddPathsSurviveAWriteAndARead) {
  SlotPaths written;
  written.At(0, 0) = "C:\\Program Files\\a,b\\tool.exe";
  written.At(0, 1) = "/home/ゆき/デスクトップ/メモ帳.desktop";
  written.At(0, 50) = "/home/u/\"quoted\" dir/run.sh";
  written.At(1, 0) = "  blanks around  ";
  written.At(1, 7) = "line\r\nbreaks\rand\nmore";
  written.At(2, 49) = "\t#TRUE#,8";
  written.At(2, 50) = "/last/😀";
  ASSERT_TRUE(WriteSlotsTo(SlotFile(), written));

  // The stale marker makes a slot that the read skipped differ from the empty one that was
  // written.
  SlotPaths read = TableOf("stale");
  ReadSlotsFrom(SlotFile(), read);
  for (int g = 0; g < kGroups; ++g)
    for (int s = 0; s <= kLastSlot; ++s)
      EXPECT_EQ(read.At(g, s), written.At(g, s)) << g << "/" << s;
}

TEST_F(SlotFileTest, ReadsAFileWrittenByAJapaneseWindowsInstall) {
  // Code page 932, as a Windows install writes it: "C:\Program
  // Files\表示\ソフト.exe", then an empty slot, then "D:\メモ帳.txt".
  folder.Put("setting.ini",
             "\"C:\\Program Files\\\x95\x5c\x8e\xa6\\\x83\x5c\x83\x74\x83\x67.exe\"\r\n"
             "\"\"\r\n"
             "\"D:\\\x83\x81\x83\x82\x92\xa0.txt\"\r\n");
  SlotPaths slots;
  ReadSlotsFrom(SlotFile(), slots);
  // In code page 932 the second byte of both 表 and ソ is 5C, the same as a backslash, so this path
  // comes out right only if the two bytes are taken together.
  EXPECT_EQ(slots.At(0, 0), "C:\\Program Files\\表示\\ソフト.exe");
  EXPECT_EQ(slots.At(0, 1), "");
  EXPECT_EQ(slots.At(0, 2), "D:\\メモ帳.txt");
  EXPECT_EQ(slots.At(0, 3), "");

  // Written back, the file is UTF-8 and reads the same.
  ASSERT_TRUE(WriteSlotsTo(SlotFile(), slots));
  const std::string utf8Start = "\"C:\\Program Files\\表示\\ソフト.exe\"\r\n\"\"\r\n";
  EXPECT_EQ(folder.Get("setting.ini")->substr(0, utf8Start.size()), utf8Start);
  SlotPaths again;
  ReadSlotsFrom(SlotFile(), again);
  EXPECT_EQ(FormatSlots(again), FormatSlots(slots));
}

// An empty line counts as a value and empties its slot, while an empty file holds no value and
// leaves the marker. Inside quotes a line break belongs to the value, so an unclosed quote runs on
// to the end of the file.
TEST_F(SlotFileTest, BadFilesReadAsFarAsTheRulesAllow) {
  struct Case {
    const char* what;
    std::string bytes;
    std::string slot0, slot1, slot2;
  } cases[] = {
      {"empty file", "", "kept", "kept", "kept"},
      {"one empty line", "\r\n", "", "kept", "kept"},
      {"LF only", "\"a\"\n\"b\"\n", "a", "b", "kept"},
      {"CR only", "\"a\"\r\"b\"\r", "a", "b", "kept"},
      {"no quotes, blanks", "  /bin/a \r\n\t/bin/b\t", "/bin/a", "/bin/b", "kept"},
      // The quote before c closes b's value, and c" is dropped.
      {"unbalanced quote", "\"a\"\r\n\"b\r\n\"c\"\r\n", "a", "b\r\n", "kept"},
      {"quote never closed", "\"a\"\r\n\"b\r\n,c\r\n", "a", "b\r\n,c\r\n", "kept"},
      {"NUL-filled", std::string(1000, '\0'), std::string(1000, '\0'), "kept", "kept"},
      {"control bytes", "\x01\r\n\x1b\r\n\x7f", "\x01", "\x1b", "\x7f"},
      {"byte order mark", "\xEF\xBB\xBF\"/a\"\r\n\"/b\"", "/a", "/b", "kept"},
  };
  for (const auto& c : cases) {
    folder.Put("setting.ini", c.bytes);
    SlotPaths slots = TableOf("kept");
    ReadSlotsFrom(SlotFile(), slots);
    EXPECT_EQ(slots.At(0, 0), c.slot0) << c.what;
    EXPECT_EQ(slots.At(0, 1), c.slot1) << c.what;
    EXPECT_EQ(slots.At(0, 2), c.slot2) << c.what;
    // No case holds more than three values, so the fourth slot must still have its marker.
    EXPECT_EQ(slots.At(0, 3), "kept") << c.what;
  }
}

TEST_F(SlotFileTest, HugeFileReadsItsFirst153Values) {
  std::string bytes = FileOfValues(kAllSlots);
  const std::string filler = "\"/this/value/is/never/read\"\r\n";
  while (bytes.size() < (10u << 20)) bytes += filler;
  folder.Put("setting.ini", bytes);
  SlotPaths slots;
  ReadSlotsFrom(SlotFile(), slots);
  EXPECT_EQ(FormatSlots(slots), FileOfValues(kAllSlots));
}

TEST_F(SlotFileTest, FailedWriteKeepsTheEarlierFile) {
  SlotPaths slots = TableOf("/new");
  EXPECT_FALSE(WriteSlotsTo(folder.File("no-such-folder/setting.ini"), slots));

  // The check above has already run by now; only the read-only part is skipped.
  if (!testing::ReadOnlyFoldersStopWrites())
    GTEST_SKIP() << "a read-only folder does not stop this process writing";
  const std::string earlier = FileOfValues(kAllSlots);
  folder.Put("setting.ini", earlier);
  // Read and search rights stay so that the file can still be opened for the comparison below. The
  // folder's destructor gives the write right back before it removes everything.
  std::filesystem::permissions(
      folder.Path(), std::filesystem::perms::owner_read | std::filesystem::perms::owner_exec);
  EXPECT_FALSE(WriteSlotsTo(SlotFile(), slots));
  EXPECT_EQ(folder.Get("setting.ini"), earlier);
}

}  // namespace
}  // namespace storage
