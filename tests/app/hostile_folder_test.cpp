// SPDX-License-Identifier: MIT
// A whole launcher in a folder set up against it, as a careless dotfiles
// setup or a hostile folder would be: nothing but its own plain files is
// written, what it could not read whole keeps every byte, and the user is
// told.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "app/launcher.h"
#include "bar/bar.h"
#include "fake/fake_platform.h"
#include "storage/record_file.h"

namespace {

namespace fs = std::filesystem;

class HostileFolderTest : public ::testing::Test {
 protected:
  const auto& Boxes() { return os.dialogs().messageBoxes(); }
  struct stat StatOf(const std::string& name) const {
    struct stat st {};
    EXPECT_EQ(::lstat(dir.file(name).c_str(), &st), 0) << name;
    return st;
  }

  fake::TempDir dir;
  fake::FakePlatform os{dir.path()};
  app::Launcher launcher{os.platform()};
};

// setting.ini is a named pipe, ralo.ini a link to a device (a folder where
// mknod is not allowed): both are left alone and named with the reason in
// the box at 終了, and the group image is still saved.
TEST_F(HostileFolderTest, SpecialFilesAreLeftAloneAndTheBoxSaysWhy) {
  ASSERT_EQ(::mkfifo(dir.file("setting.ini").c_str(), 0600), 0);
  const bool device = ::mknod(dir.file("zero").c_str(), S_IFCHR | 0666, ::makedev(1, 5)) == 0;
  if (!device) {
    ASSERT_TRUE(dir.MakeFolder("zero"));
  }
  fs::create_symlink("zero", dir.file("ralo.ini"));
  const struct stat pipe = StatOf("setting.ini");
  const struct stat zero = StatOf("zero");

  ASSERT_TRUE(launcher.Start());
  launcher.Bar().Slots().At(0, 3) = "/usr/bin/xterm";
  launcher.CurrentSettings().appearSpeed = 16;
  launcher.Unload();

  ASSERT_EQ(Boxes().size(), 1u);
  const std::string& text = Boxes()[0].text;
  EXPECT_NE(text.find(dir.file("ralo.ini") + ": " + dir.file("zero") + " is " +
                      (device ? "a character device" : "a folder")),
            std::string::npos)
      << text;
  EXPECT_NE(
      text.find(dir.file("setting.ini") + ": " + dir.file("setting.ini") + " is a named pipe"),
      std::string::npos)
      << text;
  // Neither could be read at the start: both are kept as they are.
  EXPECT_EQ(StatOf("setting.ini").st_ino, pipe.st_ino);
  EXPECT_TRUE(S_ISFIFO(StatOf("setting.ini").st_mode));
  EXPECT_EQ(StatOf("zero").st_ino, zero.st_ino);
  EXPECT_EQ(StatOf("zero").st_mode, zero.st_mode);
  EXPECT_EQ(StatOf("zero").st_rdev, zero.st_rdev);
  EXPECT_TRUE(fs::is_symlink(dir.file("ralo.ini")));
  EXPECT_TRUE(dir.Exists("0.bmp"));
}

// A group image that cannot be saved is told like the text files, which
// are still saved.
TEST_F(HostileFolderTest, AGroupImageThatCannotBeSavedIsTold) {
  ASSERT_TRUE(dir.MakeFolder("0.bmp"));
  ASSERT_TRUE(launcher.Start());
  launcher.Unload();
  ASSERT_EQ(Boxes().size(), 1u);
  EXPECT_NE(Boxes()[0].text.find(dir.file("0.bmp") + ": "), std::string::npos) << Boxes()[0].text;
  EXPECT_TRUE(dir.Exists("setting.ini"));
  EXPECT_TRUE(dir.Exists("ralo.ini"));
}

// A text file too large to be read whole is not used and never written
// over: the user is told once, at the start, and its bytes stay.
TEST_F(HostileFolderTest, ATextFileTooLargeToReadIsKeptByteForByte) {
  for (const char* name : {"setting.ini", "ralo.ini"}) {
    SCOPED_TRACE(name);
    fake::TempDir folder;
    fake::FakePlatform system(folder.path());
    // Values at the start, and more past the limit, where a cut would end.
    const std::string head = "\"/usr/bin/xterm\"\r\n\"8\"\r\n";
    ASSERT_TRUE(folder.Write(name, head));
    {
      const int fd = ::open(folder.file(name).c_str(), O_WRONLY);
      ASSERT_GE(fd, 0);
      const off_t end = static_cast<off_t>(storage::kMaxTextFileBytes) + 4096;
      ASSERT_EQ(::pwrite(fd, "\"/tail\"\r\n", 9, end), 9);
      ::close(fd);
    }
    struct stat before {};
    ASSERT_EQ(::stat(folder.file(name).c_str(), &before), 0);

    app::Launcher run(system.platform());
    ASSERT_TRUE(run.Start());
    ASSERT_EQ(system.dialogs().messageBoxes().size(), 1u);
    const std::string& told = system.dialogs().messageBoxes()[0].text;
    EXPECT_NE(told.find("大きすぎて"), std::string::npos) << told;
    EXPECT_NE(told.find(folder.file(name)), std::string::npos) << told;
    EXPECT_EQ(run.Bar().Slots().At(0, 0), "");
    run.Bar().Slots().At(0, 1) = "/opt/new";
    run.CurrentSettings().appearSpeed = 16;
    run.Unload();
    // Told once: nothing more at the end.
    EXPECT_EQ(system.dialogs().messageBoxes().size(), 1u);

    struct stat after {};
    ASSERT_EQ(::stat(folder.file(name).c_str(), &after), 0);
    EXPECT_EQ(after.st_ino, before.st_ino);
    EXPECT_EQ(after.st_size, before.st_size);
    EXPECT_EQ(after.st_mtim.tv_sec, before.st_mtim.tv_sec);
    EXPECT_EQ(after.st_mtim.tv_nsec, before.st_mtim.tv_nsec);
    const auto start = platform::ReadFileBytes(folder.file(name), head.size());
    EXPECT_EQ(start, head);
  }
}

// No lock can be had in a folder the program can write (something that is
// no file lies where the lock file goes): the user is told at the start,
// and nothing is written at the end, so a second copy cannot be erased.
TEST_F(HostileFolderTest, WithoutALockNothingIsWrittenAtTheEnd) {
  ASSERT_TRUE(dir.MakeFolder("mendle-launch.lock"));
  ASSERT_TRUE(dir.Write("setting.ini", "\"/usr/bin/xterm\"\r\n"));
  ASSERT_TRUE(launcher.Start());
  ASSERT_EQ(Boxes().size(), 1u);
  EXPECT_NE(Boxes()[0].text.find("保存されません"), std::string::npos) << Boxes()[0].text;
  launcher.Bar().Slots().At(0, 1) = "/opt/new";
  launcher.Unload();
  EXPECT_EQ(Boxes().size(), 1u);
  EXPECT_EQ(dir.Read("setting.ini"), "\"/usr/bin/xterm\"\r\n");
  EXPECT_FALSE(dir.Exists("ralo.ini"));
  EXPECT_FALSE(dir.Exists("0.bmp"));
  EXPECT_EQ(os.process().exitCount(), 1);
}

// A copy that gives way ends with status 1, also when it is ended while
// its box is still open.
TEST_F(HostileFolderTest, ACopyThatGivesWayEndsWithStatusOne) {
  ASSERT_TRUE(launcher.Start());
  EXPECT_EQ(os.process().exitStatus, 0);
  fake::FakePlatform second(dir.path());
  app::Launcher copy(second.platform());
  EXPECT_FALSE(copy.Start());
  EXPECT_EQ(second.process().exitStatus, 1);
}

// A killed write through a link leaves its temporary beside the link's
// target: the next start removes it there too, and only when its process
// is gone.
TEST_F(HostileFolderTest, StaleTemporariesBesideLinkTargetsAreRemoved) {
  const pid_t gone = ::fork();
  if (gone == 0) ::_exit(0);
  ::waitpid(gone, nullptr, 0);
  ASSERT_TRUE(dir.MakeFolder("dotfiles"));
  ASSERT_TRUE(dir.Write("dotfiles/target.ini", "\"/a\"\r\n"));
  fs::create_symlink("dotfiles/target.ini", dir.file("setting.ini"));
  const std::string stale = "dotfiles/target.ini.tmp-" + std::to_string(gone) + "-77";
  const std::string other = "dotfiles/other.ini.tmp-" + std::to_string(gone) + "-79";
  for (const auto& name : {stale, other}) ASSERT_TRUE(dir.Write(name, "x"));
  const pid_t parent = ::getppid();
  const std::string running = "dotfiles/target.ini.tmp-" + std::to_string(parent) + "-80";
  ASSERT_TRUE(dir.Write(running, "x"));
  ASSERT_TRUE(launcher.Start());
  EXPECT_FALSE(dir.Exists(stale));
  EXPECT_TRUE(dir.Exists(running));
  EXPECT_TRUE(dir.Exists(other));
}

}  // namespace
