#include "platform/files.h"

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <sys/types.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

namespace platform {
namespace {

namespace fs = std::filesystem;

class FilesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string pattern = ::testing::TempDir() + "mendle-files-XXXXXX";
    ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
    dir_ = pattern;
  }
  void TearDown() override {
    ::chmod(dir_.c_str(), 0700);
    fs::remove_all(dir_);
  }

  std::string Path(const std::string& name) const { return JoinPath(dir_, name); }

  std::vector<std::string> Names() const {
    std::vector<std::string> names;
    for (const auto& e : fs::directory_iterator(dir_)) names.push_back(e.path().filename());
    std::sort(names.begin(), names.end());
    return names;
  }

  std::string dir_;
};

TEST(JoinPath, PutsOneSeparatorBetween) {
  struct Case {
    const char* folder;
    const char* name;
    const char* joined;
  } cases[] = {
      {"/opt/mendle", "ralo.ini", "/opt/mendle/ralo.ini"},
      {"/opt/mendle/", "ralo.ini", "/opt/mendle/ralo.ini"},
      {"/", "setting.ini", "/setting.ini"},
      {"", "0.bmp", "0.bmp"},
      {"app", "skins", "app/skins"},
      {"/opt/メンドル", "グループ.skin", "/opt/メンドル/グループ.skin"},
  };
  for (const auto& c : cases) EXPECT_EQ(JoinPath(c.folder, c.name), c.joined);
  EXPECT_EQ(JoinPath(JoinPath("/a", "skins"), "x.skin"), "/a/skins/x.skin");
}

TEST_F(FilesTest, ReadFileBytesGivesTheWholeFileByteForByte) {
  std::string content = "line\r\n";
  content += std::string("\0\xFF\x80 end", 8);
  ASSERT_TRUE(WriteFileAtomically(Path("a.bin"), content));
  EXPECT_EQ(ReadFileBytes(Path("a.bin")), content);
  ASSERT_TRUE(WriteFileAtomically(Path("empty"), ""));
  auto empty = ReadFileBytes(Path("empty"));
  ASSERT_TRUE(empty) << "an empty file is read, as nothing";
  EXPECT_EQ(*empty, "");
}

TEST_F(FilesTest, ReadFileBytesRefusesWhatIsNotAFile) {
  EXPECT_FALSE(ReadFileBytes(Path("missing")));
  EXPECT_FALSE(ReadFileBytes(""));
  fs::create_directory(Path("folder"));
  EXPECT_FALSE(ReadFileBytes(Path("folder")));
  EXPECT_FALSE(ReadFileBytes(dir_));
  // A named pipe with no writer would block a plain open for ever.
  ASSERT_EQ(::mkfifo(Path("pipe").c_str(), 0600), 0);
  EXPECT_FALSE(ReadFileBytes(Path("pipe")));
}

TEST_F(FilesTest, ReadFileBytesStopsAtTheLimit) {
  std::string big;
  for (int i = 0; i < 200000; ++i) big += static_cast<char>('a' + i % 26);
  ASSERT_TRUE(WriteFileAtomically(Path("big"), big));
  struct Case {
    std::size_t limit;
    std::size_t expected;
  } cases[] = {{0, 0}, {1, 1}, {65536, 65536}, {70001, 70001}, {200000, 200000}, {1 << 20, 200000}};
  for (const auto& c : cases) {
    auto got = ReadFileBytes(Path("big"), c.limit);
    ASSERT_TRUE(got) << c.limit;
    EXPECT_EQ(*got, big.substr(0, c.expected)) << c.limit;
  }
  EXPECT_EQ(ReadFileBytes(Path("big")), big) << "the default limit is far above this";
}

TEST_F(FilesTest, WriteFileAtomicallyCreatesAndReplaces) {
  const std::string path = Path("setting.ini");
  ASSERT_TRUE(WriteFileAtomically(path, std::string(5000, 'o')));
  ASSERT_TRUE(WriteFileAtomically(path, "new"));
  EXPECT_EQ(ReadFileBytes(path), "new") << "nothing of the longer old file remains";
  EXPECT_EQ(Names(), std::vector<std::string>{"setting.ini"}) << "no temporary file is left";
}

TEST_F(FilesTest, WriteFileAtomicallyKeepsThePermissionsOfTheReplacedFile) {
  const std::string path = Path("private");
  ASSERT_TRUE(WriteFileAtomically(path, "old"));
  ASSERT_EQ(::chmod(path.c_str(), 0600), 0);
  ASSERT_TRUE(WriteFileAtomically(path, "new"));
  struct stat st {};
  ASSERT_EQ(::stat(path.c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 0777, 0600u);
}

TEST_F(FilesTest, WriteFileAtomicallyFailsIntoAMissingFolder) {
  EXPECT_FALSE(WriteFileAtomically(JoinPath(Path("missing"), "ralo.ini"), "x"));
  EXPECT_TRUE(Names().empty());
  EXPECT_FALSE(WriteFileAtomically("", "x"));
}

TEST_F(FilesTest, WriteFileAtomicallyFailsOverAFolderAndLeavesNoTemporary) {
  fs::create_directory(Path("0.bmp"));
  EXPECT_FALSE(WriteFileAtomically(Path("0.bmp"), "x"));
  EXPECT_TRUE(fs::is_directory(Path("0.bmp")));
  EXPECT_EQ(Names(), std::vector<std::string>{"0.bmp"});
}

TEST_F(FilesTest, WriteFileAtomicallyFailsInAReadOnlyFolderAndKeepsTheOldFile) {
  // A folder of the kernel's stays read-only even for root.
  if (FileExists("/proc/version")) {
    const auto before = ReadFileBytes("/proc/version");
    EXPECT_FALSE(WriteFileAtomically("/proc/version", "x"));
    EXPECT_EQ(ReadFileBytes("/proc/version"), before);
  }
  // Permissions stop everyone but root.
  if (::geteuid() == 0) return;
  const std::string path = Path("ralo.ini");
  ASSERT_TRUE(WriteFileAtomically(path, "old"));
  ASSERT_EQ(::chmod(dir_.c_str(), 0500), 0);
  EXPECT_FALSE(WriteFileAtomically(path, "new"));
  ::chmod(dir_.c_str(), 0700);
  EXPECT_EQ(ReadFileBytes(path), "old");
  EXPECT_EQ(Names(), std::vector<std::string>{"ralo.ini"});
}

TEST_F(FilesTest, WriteFileAtomicallyTakesNamesUpToTheFileSystemLimit) {
  const std::string name = std::string(250, 'n') + ".ini";
  ASSERT_TRUE(WriteFileAtomically(Path(name), "old"));
  ASSERT_TRUE(WriteFileAtomically(Path(name), "new"));
  EXPECT_EQ(ReadFileBytes(Path(name)), "new");
  EXPECT_EQ(Names(), std::vector<std::string>{name});
}

TEST_F(FilesTest, WriteFileAtomicallyWorksWithoutAFolderInThePath) {
  const fs::path before = fs::current_path();
  fs::current_path(dir_);
  const bool written = WriteFileAtomically("plain.ini", "here");
  fs::current_path(before);
  EXPECT_TRUE(written);
  EXPECT_EQ(ReadFileBytes(Path("plain.ini")), "here");
  EXPECT_EQ(Names(), std::vector<std::string>{"plain.ini"});
}

TEST_F(FilesTest, FileExists) {
  ASSERT_TRUE(WriteFileAtomically(Path("f"), "x"));
  EXPECT_TRUE(FileExists(Path("f")));
  EXPECT_TRUE(FileExists(dir_));
  EXPECT_FALSE(FileExists(Path("g")));
  EXPECT_FALSE(FileExists(""));
}

TEST(IsValidUtf8, AcceptsWellFormedTextOnly) {
  struct Case {
    const char* name;
    std::string bytes;
    bool valid;
  } cases[] = {
      {"empty", "", true},
      {"ASCII", "C:\\Program Files\\a.exe", true},
      {"NUL inside", std::string("a\0b", 3), true},
      {"Japanese", "グループ1表示中", true},
      {"full-width digit", "グループ１", true},
      {"two-byte", "\xC3\xA9", true},
      {"four-byte", "\xF0\x9F\x8E\xB2", true},
      {"highest code point", "\xF4\x8F\xBF\xBF", true},
      {"last before surrogates", "\xED\x9F\xBF", true},
      {"first after surrogates", "\xEE\x80\x80", true},
      {"truncated two-byte", "a\xC3", false},
      {"truncated three-byte", "\xE3\x82", false},
      {"truncated four-byte", "\xF0\x9F\x8E", false},
      {"truncated before ASCII",
       "\xE3\x82"
       "a",
       false},
      {"overlong slash", "\xC0\xAF", false},
      {"overlong C1", "\xC1\xBF", false},
      {"overlong three-byte", "\xE0\x80\xAF", false},
      {"overlong four-byte", "\xF0\x80\x80\xAF", false},
      {"high surrogate", "\xED\xA0\x80", false},
      {"low surrogate", "\xED\xBF\xBF", false},
      {"past U+10FFFF", "\xF4\x90\x80\x80", false},
      {"F5 lead byte", "\xF5\x80\x80\x80", false},
      {"lone continuation byte", "a\x80", false},
      {"continuation bytes only", "\xBF\xBF", false},
      {"FF", "\xFF", false},
      {"FE", "\xFE", false},
      {"five-byte form", "\xF8\x88\x80\x80\x80", false},
      {"code page 932 text", "\x83\x4F\x83\x8B\x81\x5B\x83\x76", false},
  };
  for (const auto& c : cases) EXPECT_EQ(IsValidUtf8(c.bytes), c.valid) << c.name;
}

TEST(Cp932ToUtf8, DecodesJapaneseWindowsText) {
  struct Case {
    const char* name;
    std::string cp932;
    std::string utf8;
  } cases[] = {
      {"empty", "", ""},
      {"ASCII", "ralo.ini", "ralo.ini"},
      {"group label", "\x83\x4F\x83\x8B\x81\x5B\x83\x76\x82\x50", "グループ１"},
      {"path", "C:\\Program Files\\\x83\x65\x83\x58\x83\x67\\a.exe",
       "C:\\Program Files\\テスト\\a.exe"},
      // The second byte of 表 is the backslash's code.
      {"trail byte 0x5C", "\x95\x5C\x8E\xA6\x92\x86", "表示中"},
      {"half-width katakana", "\xB1\xB2\xB3\xDE", "ｱｲｳﾞ"},
      {"vendor extension", "\x87\x40", "①"},
      {"fortune", "\x96\x7B\x93\xFA\x82\xCC\x89\x5E\x90\xA8", "本日の運勢"},
  };
  for (const auto& c : cases) EXPECT_EQ(Cp932ToUtf8(c.cp932), c.utf8) << c.name;
}

TEST(Cp932ToUtf8, UndefinedBytesBecomeReplacementCharactersAndDecodingGoesOn) {
  struct Case {
    const char* name;
    std::string cp932;
    std::string utf8;
  } cases[] = {
      {"0x80",
       "a\x80"
       "b",
       "a\uFFFD"
       "b"},
      {"0xFF", "\xFF\x83\x65", "\uFFFDテ"},
      {"0xA0 between", "\x83\x65\xA0\x83\x58", "テ\uFFFDス"},
      {"lead byte at the end", "a\x83", "a\uFFFD"},
      {"lead byte before a space", "\x81 x", "\uFFFD x"},
      {"two in a row", "\x80\x80z", "\uFFFD\uFFFDz"},
  };
  for (const auto& c : cases) {
    const std::string got = Cp932ToUtf8(c.cp932);
    EXPECT_EQ(got, c.utf8) << c.name;
    EXPECT_TRUE(IsValidUtf8(got)) << c.name;
  }
}

TEST(Cp932ToUtf8, LongTextIsDecodedWhole) {
  std::string cp932, utf8;
  for (int i = 0; i < 20000; ++i) {
    cp932 += "\x95\x5C\xB1";
    utf8 += "表ｱ";
  }
  EXPECT_EQ(Cp932ToUtf8(cp932), utf8);
}

}  // namespace
}  // namespace platform
