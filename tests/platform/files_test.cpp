// SPDX-License-Identifier: MIT
#include "platform/files.h"

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <sys/types.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace platform {
namespace {

namespace fs = std::filesystem;

class FilesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string pattern = ::testing::TempDir() + "mendle-files-XXXXXX";
    // mkdtemp writes the chosen name over the six X in place, so it needs the string's own
    // writable buffer.
    ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
    dir_ = pattern;
  }
  // Some tests take away the right to write in the folder; without giving it back, remove_all
  // could not delete the entries.
  void TearDown() override {
    ::chmod(dir_.c_str(), 0700);
    fs::remove_all(dir_);
  }

  std::string Path(const std::string& name) const { return JoinPath(dir_, name); }

  // Sorted, because a directory iterator gives entries in no set order. A subfolder appears as one
  // name, without its contents.
  std::vector<std::string> Names() const {
    std::vector<std::string> names;
    for (const auto& e : fs::directory_iterator(dir_)) names.push_back(e.path().filename());
    std::sort(names.begin(), names.end());
    return names;
  }

  std::string dir_;
};

// An empty folder must add no separator, since "/0.bmp" would point into the root, and a folder
// that already ends in one must not get a second.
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
  // The length is given because the text starts with a zero byte, where a plain C string would
  // end. The 8 bytes are the seven written out and the closing zero.
  content += std::string("\0\xFF\x80 end", 8);
  ASSERT_TRUE(WriteFileAtomically(Path("a.bin"), content));
  // An empty optional equals no string, so a failed read fails here as well.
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
  // On Linux a plain read-only open of a folder succeeds, so a successful open alone does not
  // prove that there is a file.
  EXPECT_FALSE(ReadFileBytes(Path("folder")));
  EXPECT_FALSE(ReadFileBytes(dir_));
  // A named pipe with no writer would block a plain open for ever.
  ASSERT_EQ(::mkfifo(Path("pipe").c_str(), 0600), 0);
  EXPECT_FALSE(ReadFileBytes(Path("pipe")));
}

TEST_F(FilesTest, ReadFileBytesStopsAtTheLimit) {
  std::string big;
  // The letters repeat every 26 bytes, which does not divide a power of two: 65536 % 26 is 16. A
  // block read twice or skipped would thus show as wrong letters, not only as a wrong length.
  for (int i = 0; i < 200000; ++i) big += static_cast<char>('a' + i % 26);
  ASSERT_TRUE(WriteFileAtomically(Path("big"), big));
  struct Case {
    std::size_t limit;
    std::size_t expected;
  } cases[] = {{0, 0}, {1, 1}, {65536, 65536}, {70001, 70001}, {200000, 200000}, {1 << 20, 200000}};
  // A limit cuts the content short and is not an error, not even at 0. A limit of 70001 ends just
  // past 64 KiB, and one above the size gives the 200000 bytes there are.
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

// A file renamed into place brings its own permissions, so the writer has to carry over those of
// the file it replaces.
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
  // The missing folder must not be created on the way.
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
  // The folder can be read and entered but takes no new names. The file's own permissions would
  // still allow writing in place, so the refusal shows that the folder's rights decide.
  ASSERT_EQ(::chmod(dir_.c_str(), 0500), 0);
  EXPECT_FALSE(WriteFileAtomically(path, "new"));
  ::chmod(dir_.c_str(), 0700);
  EXPECT_EQ(ReadFileBytes(path), "old");
  EXPECT_EQ(Names(), std::vector<std::string>{"ralo.ini"});
}

TEST_F(FilesTest, WriteFileAtomicallyTakesNamesUpToTheFileSystemLimit) {
  // 254 bytes, one below the usual limit of 255. A temporary named by adding a suffix to the full
  // name would be too long to create.
  const std::string name = std::string(250, 'n') + ".ini";
  ASSERT_TRUE(WriteFileAtomically(Path(name), "old"));
  ASSERT_TRUE(WriteFileAtomically(Path(name), "new"));
  EXPECT_EQ(ReadFileBytes(Path(name)), "new");
  EXPECT_EQ(Names(), std::vector<std::string>{name});
}

TEST_F(FilesTest, WriteFileAtomicallyWorksWithoutAFolderInThePath) {
  const fs::path before = fs::current_path();
  fs::current_path(dir_);
  // The working folder belongs to the whole process. The result is kept and the old folder
  // restored before any check, so later tests do not run in a folder that TearDown removes.
  const bool written = static_cast<bool>(WriteFileAtomically("plain.ini", "here"));
  fs::current_path(before);
  EXPECT_TRUE(written);
  EXPECT_EQ(ReadFileBytes(Path("plain.ini")), "here");
  EXPECT_EQ(Names(), std::vector<std::string>{"plain.ini"});
}

// The reason goes with the failure, for the user to read.
TEST_F(FilesTest, AFailedWriteSaysWhy) {
  EXPECT_EQ(WriteFileAtomically(JoinPath(Path("missing"), "ralo.ini"), "x").error,
            "No such file or directory");
  fs::create_directory(Path("0.bmp"));
  EXPECT_EQ(WriteFileAtomically(Path("0.bmp"), "x").error,
            Path("0.bmp") + " is a folder, not a file of ours: it was left as it is");
  EXPECT_EQ(WriteFileAtomically(Path("ok"), "x").error, "");
}

// The flushes of the file and of its folder happen, in that order around
// the rename; a failure injected at any step before the rename leaves the
// old file and no temporary.
TEST_F(FilesTest, WriteFileAtomicallyFlushesTheFileThenTheFolder) {
  const std::string path = Path("setting.ini");
  ASSERT_TRUE(WriteFileAtomically(path, "old"));
  std::vector<std::pair<FileStep, std::string>> steps;
  // Returning nothing lets the step go ahead, so this seam only records the order and the path of
  // each step.
  FileSeam watch{[&](FileStep step, const std::string& at) -> std::optional<std::string> {
    steps.emplace_back(step, at);
    return std::nullopt;
  }};
  ASSERT_TRUE(WriteFileAtomically(path, "new", &watch));
  // An assertion, not an expectation, because the lines below index the steps.
  ASSERT_EQ(steps.size(), 5u);
  EXPECT_EQ(steps[0].first, FileStep::Create);
  EXPECT_EQ(steps[1].first, FileStep::Write);
  EXPECT_EQ(steps[2].first, FileStep::SyncFile);
  EXPECT_EQ(steps[2].second, steps[0].second);  // the temporary, before it is renamed
  EXPECT_EQ(steps[3], std::pair(FileStep::Rename, path));
  EXPECT_EQ(steps[4], std::pair(FileStep::SyncFolder, JoinPath(dir_, "")));
  EXPECT_EQ(ReadFileBytes(path), "new");

  // SyncFolder is left out: by then the rename has happened, and the old content could no longer
  // be there.
  for (FileStep failing :
       {FileStep::Create, FileStep::Write, FileStep::SyncFile, FileStep::Rename}) {
    FileSeam fail{[&](FileStep step, const std::string&) -> std::optional<std::string> {
      if (step == failing) return "No space left on device";
      return std::nullopt;
    }};
    EXPECT_EQ(WriteFileAtomically(path, "lost", &fail).error, "No space left on device");
    EXPECT_EQ(ReadFileBytes(path), "new");
    EXPECT_EQ(Names(), std::vector<std::string>{"setting.ini"});
  }
}

// A dotfiles setup links the settings into a repository: the write goes to
// the target, the link stays a link.
TEST_F(FilesTest, WriteFileAtomicallyWritesThroughSymbolicLinks) {
  fs::create_directory(Path("dotfiles"));
  ASSERT_TRUE(WriteFileAtomically(Path("dotfiles/ralo.ini"), "old"));
  // A relative target counts from the folder of the link, not from the working folder, so the
  // writer has to resolve it in that way.
  fs::create_symlink("dotfiles/ralo.ini", Path("ralo.ini"));  // relative
  fs::create_symlink(Path("ralo.ini"), Path("chain.ini"));    // a link to the link
  // A rename onto the link's own path would replace the link with a plain file; the target must be
  // found first.
  ASSERT_TRUE(WriteFileAtomically(Path("ralo.ini"), "new"));
  EXPECT_TRUE(fs::is_symlink(Path("ralo.ini")));
  EXPECT_EQ(ReadFileBytes(Path("dotfiles/ralo.ini")), "new");
  ASSERT_TRUE(WriteFileAtomically(Path("chain.ini"), "newer"));
  EXPECT_TRUE(fs::is_symlink(Path("chain.ini")));
  EXPECT_EQ(ReadFileBytes(Path("dotfiles/ralo.ini")), "newer");
  // A link whose target is not there yet makes the target.
  fs::create_symlink("dotfiles/setting.ini", Path("setting.ini"));
  ASSERT_TRUE(WriteFileAtomically(Path("setting.ini"), "made"));
  EXPECT_TRUE(fs::is_symlink(Path("setting.ini")));
  EXPECT_EQ(ReadFileBytes(Path("dotfiles/setting.ini")), "made");
  EXPECT_EQ(Names(),
            (std::vector<std::string>{"chain.ini", "dotfiles", "ralo.ini", "setting.ini"}));
}

TEST_F(FilesTest, StaleTemporariesOfOursAreRemovedAndNothingElse) {
  // A process id that is surely gone: a child that has been reaped.
  const pid_t gone = ::fork();
  // The child leaves by _exit, so it runs none of the test program's exit handlers. It must also
  // be waited for, since an unreaped child still holds its process id.
  if (gone == 0) ::_exit(0);
  ::waitpid(gone, nullptr, 0);
  const std::string dead = std::to_string(gone);
  const std::string alive = std::to_string(::getppid());
  // A temporary is removed when it is a listed name, ".tmp-", the id of a process that is gone,
  // "-" and digits. Each name here breaks one of these conditions, so all must stay.
  const std::vector<std::string> kept = {
      "setting.ini",
      "setting.ini.tmp-" + alive + "-12",  // its writer still runs
      "notes.txt.tmp-" + dead + "-3",      // not one of our files
      "ralo.ini.tmp-" + dead + "-x",       // not our pattern
      "ralo.ini.tmp-" + dead,
      "ralo.ini.tmp-" + dead + "-",
  };
  const std::vector<std::string> stale = {"setting.ini.tmp-" + dead + "-4051234",
                                          "0.bmp.tmp-" + dead + "-7"};
  for (const auto& name : kept) ASSERT_TRUE(WriteFileAtomically(Path(name), "x"));
  for (const auto& name : stale) ASSERT_TRUE(WriteFileAtomically(Path(name), "x"));
  RemoveStaleTemporaries(dir_, {"ralo.ini", "setting.ini", "0.bmp"});
  std::vector<std::string> expected = kept;
  std::sort(expected.begin(), expected.end());
  EXPECT_EQ(Names(), expected);
}

TEST_F(FilesTest, ProbeWritableTriesAndLeavesNothing) {
  EXPECT_TRUE(ProbeWritable(dir_));
  EXPECT_TRUE(Names().empty());
  EXPECT_EQ(ProbeWritable(Path("missing")).error, "No such file or directory");
  // Fails whichever step asks first, as a read-only mount would, and works for root too.
  FileSeam readOnly{[](FileStep, const std::string&) -> std::optional<std::string> {
    return "Read-only file system";
  }};
  EXPECT_EQ(ProbeWritable(dir_, &readOnly).error, "Read-only file system");
  if (::geteuid() != 0) {
    ASSERT_EQ(::chmod(dir_.c_str(), 0500), 0);
    EXPECT_EQ(ProbeWritable(dir_).error, "Permission denied");
  }
}

TEST_F(FilesTest, FileExists) {
  ASSERT_TRUE(WriteFileAtomically(Path("f"), "x"));
  EXPECT_TRUE(FileExists(Path("f")));
  // A folder counts as existing, so a true result does not promise that ReadFileBytes will
  // succeed.
  EXPECT_TRUE(FileExists(dir_));
  EXPECT_FALSE(FileExists(Path("g")));
  EXPECT_FALSE(FileExists(""));
}

}  // namespace
}  // namespace platform
