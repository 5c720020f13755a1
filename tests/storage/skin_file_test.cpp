// SPDX-License-Identifier: MIT
#include "storage/skin_file.h"

#include <gtest/gtest.h>

#include <random>
#include <string>

#include "storage/temp_folder.h"

namespace storage {
namespace {

std::string Quoted(const std::vector<std::string>& values) {
  std::string text;
  for (const std::string& value : values) text += "\"" + value + "\"\r\n";
  return text;
}

const SkinRecord kOld = {"old title",      "old/",          "old_moji.bmp",
                         "old_banner.bmp", "old_anime.bmp", "old_menu.bmp"};

class SkinFileTest : public ::testing::Test {
 protected:
  // Reads the bytes as a skin file over a record that held kOld.
  SkinRecord Read(const std::string& bytes, bool* complete = nullptr) {
    folder.Put("a.skin", bytes);
    SkinRecord skin = kOld;
    const bool ok = ReadSkinFile(folder.File("a.skin"), skin);
    if (complete) *complete = ok;
    return skin;
  }

  testing::TempFolder folder;
};

TEST_F(SkinFileTest, FullFileFillsAllSixFieldsInOrder) {
  bool complete = false;
  SkinRecord skin = Read(
      Quoted({"さくら", "sakura/", "moji.bmp", "banner.bmp", "anime.bmp", "menu.bmp"}), &complete);
  EXPECT_TRUE(complete);
  EXPECT_EQ(skin.title, "さくら");
  EXPECT_EQ(skin.skinpath, "sakura/");
  EXPECT_EQ(skin.moji, "moji.bmp");
  EXPECT_EQ(skin.banner, "banner.bmp");
  EXPECT_EQ(skin.anime, "anime.bmp");
  EXPECT_EQ(skin.menu, "menu.bmp");
}

// A read that ends early keeps what it read and leaves the rest as it was.
TEST_F(SkinFileTest, ShortFilesKeepTheFieldsTheyDidNotReach) {
  struct Case {
    const char* what;
    std::string bytes;
    SkinRecord expected;
  } cases[] = {
      {"three values",
       Quoted({"t", "p/", "m.bmp"}),
       {"t", "p/", "m.bmp", kOld.banner, kOld.anime, kOld.menu}},
      {"one value, no line end",
       "\"t\"",
       {"t", kOld.skinpath, kOld.moji, kOld.banner, kOld.anime, kOld.menu}},
      {"five values", Quoted({"t", "", "m", "b", "a"}), {"t", "", "m", "b", "a", kOld.menu}},
      {"empty file", "", kOld},
      {"only line ends",
       "\r\n",
       {"", kOld.skinpath, kOld.moji, kOld.banner, kOld.anime, kOld.menu}},
  };
  for (const Case& c : cases) {
    bool complete = true;
    SkinRecord skin = Read(c.bytes, &complete);
    EXPECT_FALSE(complete) << c.what;
    EXPECT_EQ(skin.title, c.expected.title) << c.what;
    EXPECT_EQ(skin.skinpath, c.expected.skinpath) << c.what;
    EXPECT_EQ(skin.moji, c.expected.moji) << c.what;
    EXPECT_EQ(skin.banner, c.expected.banner) << c.what;
    EXPECT_EQ(skin.anime, c.expected.anime) << c.what;
    EXPECT_EQ(skin.menu, c.expected.menu) << c.what;
  }
}

TEST_F(SkinFileTest, MissingFileChangesNothing) {
  SkinRecord skin = kOld;
  EXPECT_FALSE(ReadSkinFile(folder.File("none.skin"), skin));
  EXPECT_EQ(skin.title, kOld.title);
  EXPECT_EQ(skin.menu, kOld.menu);
  // A folder under the name is no file either.
  EXPECT_FALSE(ReadSkinFile(folder.Path(), skin));
  EXPECT_EQ(skin.title, kOld.title);
}

TEST_F(SkinFileTest, ValuesAfterTheSixthAreNeverRead) {
  bool complete = false;
  SkinRecord skin =
      Read(Quoted({"t", "", "m", "b", "a", "menu.bmp", "seventh", "eighth"}), &complete);
  EXPECT_TRUE(complete);
  EXPECT_EQ(skin.menu, "menu.bmp");
}

TEST_F(SkinFileTest, ValuesMayBeSeparatedByCommasAndHoldCommas) {
  bool complete = false;
  SkinRecord skin = Read("\"a, b\",\"\",\"m.bmp\",\"b.bmp\",\"x.bmp\",\"y.bmp\"\r\n", &complete);
  EXPECT_TRUE(complete);
  EXPECT_EQ(skin.title, "a, b");
  EXPECT_EQ(skin.skinpath, "");
  EXPECT_EQ(skin.menu, "y.bmp");
}

// A skin made on a Japanese Windows install is in code page 932.
TEST_F(SkinFileTest, CodePage932TitleReadsAsText) {
  // "よぞら" in code page 932.
  const std::string yozora = "\x82\xe6\x82\xbc\x82\xe7";
  SkinRecord skin = Read(Quoted({yozora, "yozora\\", "m", "b", "a", "n"}));
  EXPECT_EQ(skin.title, "よぞら");
  EXPECT_EQ(skin.skinpath, "yozora\\");
}

TEST_F(SkinFileTest, HugeFileReadsItsSixLinesAndNoMore) {
  std::string bytes = Quoted({"t", "", "m", "b", "a", "n"});
  bytes += std::string(10u << 20, 'x');
  bool complete = false;
  SkinRecord skin = Read(bytes, &complete);
  EXPECT_TRUE(complete);
  EXPECT_EQ(skin.title, "t");
  EXPECT_EQ(skin.menu, "n");
}

// One enormous value (a binary file without a line break, or a quote that
// never closes) is not a skin's value: the read stops before it.
TEST_F(SkinFileTest, OverlongValueEndsTheReadWithoutTakingIt) {
  struct Case {
    const char* what;
    std::string bytes;
    std::string title;
    std::string skinpath;
  } cases[] = {
      {"10 MB title", std::string(10u << 20, 'x'), kOld.title, kOld.skinpath},
      {"unclosed quote", "\"t\"\r\n\"" + std::string(200000, 'y'), "t", kOld.skinpath},
      {"value one past the limit", "\"t\"\r\n\"" + std::string(kMaxSkinValueBytes + 1, 'p') + "\"",
       "t", kOld.skinpath},
      {"value at the limit", "\"t\"\r\n\"" + std::string(kMaxSkinValueBytes, 'p') + "\"", "t",
       std::string(kMaxSkinValueBytes, 'p')},
  };
  for (const Case& c : cases) {
    bool complete = true;
    SkinRecord skin = Read(c.bytes, &complete);
    EXPECT_FALSE(complete) << c.what;
    EXPECT_EQ(skin.title, c.title) << c.what;
    EXPECT_EQ(skin.skinpath, c.skinpath) << c.what;
  }
}

// Where a file is cut at the size limit, the value the cut runs through is
// not taken as a shorter one. (Blanks before a value are skipped, so the
// second value may start far into the file.)
TEST_F(SkinFileTest, ValueCutAtTheSizeLimitIsNotTaken) {
  const std::string head = "\"t\"\r\n" + std::string(kMaxSkinFileBytes - 20, ' ');
  const std::string bytes = head + "\"" + std::string(100, 'v') + "\"\r\n";
  ASSERT_LT(head.size(), kMaxSkinFileBytes);
  ASSERT_GT(bytes.size(), kMaxSkinFileBytes);
  bool complete = true;
  SkinRecord skin = Read(bytes, &complete);
  EXPECT_FALSE(complete);
  EXPECT_EQ(skin.title, "t");
  EXPECT_EQ(skin.skinpath, kOld.skinpath);

  // The same value wholly inside the limit is read.
  skin = Read(std::string("\"t\"\r\n") + std::string(1000, ' ') + "\"" + std::string(100, 'v') +
              "\"\r\n");
  EXPECT_EQ(skin.skinpath, std::string(100, 'v'));
}

TEST_F(SkinFileTest, RandomBytesNeverBreakTheReader) {
  std::mt19937 random(20240607);
  for (int round = 0; round < 200; ++round) {
    std::string bytes(random() % 3000, '\0');
    for (char& b : bytes) {
      // Line ends, commas and quotes often enough to make many values.
      const unsigned pick = random() % 16;
      b = pick == 0 ? '\n' : pick == 1 ? ',' : pick == 2 ? '"' : static_cast<char>(random());
    }
    SkinRecord skin = kOld;
    folder.Put("r.skin", bytes);
    ReadSkinFile(folder.File("r.skin"), skin);
    for (const std::string* field :
         {&skin.title, &skin.skinpath, &skin.moji, &skin.banner, &skin.anime, &skin.menu})
      EXPECT_LE(field->size(), kMaxSkinValueBytes);
  }
}

}  // namespace
}  // namespace storage
