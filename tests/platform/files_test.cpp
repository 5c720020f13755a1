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
  const bool written = static_cast<bool>(WriteFileAtomically("plain.ini", "here"));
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

}  // namespace
}  // namespace platform
