// SPDX-License-Identifier: MIT
// Where a run keeps what it writes, and what the user learns when it
// cannot keep it anywhere.
#include <sys/stat.h>
#ifndef _WIN32
#include <sys/wait.h>
#include <unistd.h>
#endif

#include <gtest/gtest.h>

#include <string>

#include "app/launcher.h"
#include "bar/bar.h"
#include "fake/fake_platform.h"
#include "platform/files.h"

namespace {

const std::string kSlots =
    "\"/usr/bin/xterm\"\r\n\"\x83\x81\x83\x82.txt\"\r\n";  // メモ.txt in CP932
const std::string kSettings = "\"\"\r\n16\r\n#FALSE#\r\n";

// Fails what the test names, as a read-only medium or a full disk would.
struct FailingFolder {
  std::string folder;  // every write under it fails; empty for none
  bool everywhere = false;
  std::string error = "Read-only file system";
  platform::FileSeam seam{
      [this](platform::FileStep, const std::string& path) -> std::optional<std::string> {
        if (everywhere || (!folder.empty() && path.starts_with(folder + platform::kPathSeparator)))
          return error;
        return std::nullopt;
      }};
};

class SettingsFolderTest : public ::testing::Test {
 protected:
  SettingsFolderTest() {
    app.Write("setting.ini", kSlots);
    app.Write("ralo.ini", kSettings);
    os.process().userSettingsFolder = user.file("config/mendle-launch");
  }
  std::string UserFile(const std::string& name) const {
    return user.file("config/mendle-launch/" + name);
  }

  fake::TempDir app;
  fake::TempDir user;
  fake::FakePlatform os{app.path()};
  app::Launcher launcher{os.platform()};
  FailingFolder failing;
};

TEST_F(SettingsFolderTest, AWritableProgramFolderKeepsEverything) {
  ASSERT_TRUE(launcher.Start());
  EXPECT_EQ(launcher.AppPath(), app.path());
  launcher.Bar().Slots().At(0, 5) = "/opt/new";
  launcher.Unload();
  EXPECT_NE(app.Read("setting.ini")->find("/opt/new"), std::string::npos);
  EXPECT_FALSE(platform::FileExists(user.file("config")));
}

TEST_F(SettingsFolderTest, AReadOnlyProgramFolderMovesToTheUsersFolderSeededFromIt) {
  failing.folder = app.path();
  launcher.SetFileSeam(&failing.seam);
  ASSERT_TRUE(launcher.Start());
  EXPECT_EQ(launcher.AppPath(), user.file("config/mendle-launch"));
  // Seeded: the buttons and settings the program's folder held are there.
  EXPECT_EQ(launcher.Bar().Slots().At(0, 0), "/usr/bin/xterm");
  EXPECT_EQ(launcher.Bar().Slots().At(0, 1), "メモ.txt");
  EXPECT_EQ(launcher.CurrentSettings().appearSpeed, 16);
  EXPECT_EQ(platform::ReadFileBytes(UserFile("setting.ini")), kSlots);

  launcher.Bar().Slots().At(0, 5) = "/opt/new";
  launcher.Unload();
  EXPECT_TRUE(os.dialogs().messageBoxes().empty());
  EXPECT_NE(platform::ReadFileBytes(UserFile("setting.ini"))->find("/opt/new"), std::string::npos);
  EXPECT_TRUE(platform::FileExists(UserFile("0.bmp")));
  EXPECT_EQ(app.Read("setting.ini"), kSlots);

  // The next start finds them there and seeds nothing again.
  app.Write("setting.ini", "\"/from/the/program/folder\"\r\n");
  fake::FakePlatform nextOs{app.path()};
  nextOs.process().userSettingsFolder = os.process().userSettingsFolder;
  app::Launcher next{nextOs.platform()};
  next.SetFileSeam(&failing.seam);
  ASSERT_TRUE(next.Start());
  EXPECT_EQ(next.Bar().Slots().At(0, 5), "/opt/new");
  EXPECT_EQ(next.Bar().Slots().At(0, 0), "/usr/bin/xterm");
}

// The two cases below use POSIX permissions and processes; the Win32
// files have their own tests of read-only files and stale temporaries.
#ifndef _WIN32
// Permissions stop everyone but root; the injected failure above covers
// root too.
TEST_F(SettingsFolderTest, AFolderWithoutWritePermissionMovesToo) {
  if (::geteuid() == 0) GTEST_SKIP() << "root writes into any folder";
  ASSERT_EQ(::chmod(app.path().c_str(), 0555), 0);
  const bool started = launcher.Start();
  ::chmod(app.path().c_str(), 0755);
  ASSERT_TRUE(started);
  EXPECT_EQ(launcher.AppPath(), user.file("config/mendle-launch"));
  EXPECT_EQ(platform::ReadFileBytes(UserFile("setting.ini")), kSlots);
}
#endif

TEST_F(SettingsFolderTest, SkinsAreFoundInBothFolders) {
  app.Write("skins/shipped.skin",
            "\"shipped\"\r\n\"\"\r\n\"m.bmp\"\r\n\"b.bmp\"\r\n\"a.bmp\"\r\n\"n.bmp\"\r\n");
  app.Write("ralo.ini", "\"shipped.skin\"\r\n8\r\n#FALSE#\r\n");
  failing.folder = app.path();
  launcher.SetFileSeam(&failing.seam);
  ASSERT_TRUE(launcher.Start());
  EXPECT_EQ(launcher.SkinTitle(), "shipped");
  launcher.Unload();

  platform::MakeFolders(UserFile("skins"));
  ASSERT_TRUE(platform::WriteFileAtomically(
      UserFile("skins/own.skin"),
      "\"own\"\r\n\"\"\r\n\"m.bmp\"\r\n\"b.bmp\"\r\n\"a.bmp\"\r\n\"n.bmp\"\r\n"));
  ASSERT_TRUE(
      platform::WriteFileAtomically(UserFile("ralo.ini"), "\"own.skin\"\r\n8\r\n#FALSE#\r\n"));
  fake::FakePlatform nextOs{app.path()};
  nextOs.process().userSettingsFolder = os.process().userSettingsFolder;
  app::Launcher next{nextOs.platform()};
  next.SetFileSeam(&failing.seam);
  ASSERT_TRUE(next.Start());
  EXPECT_EQ(next.SkinTitle(), "own");
}

// Nowhere to write: the files of the last run stay whole, and the user who
// chose 終了 reads why before the program ends.
TEST_F(SettingsFolderTest, ASaveThatFailsEverywhereIsShownAtTheQuitTheUserChose) {
  os.process().userSettingsFolder.clear();
  ASSERT_TRUE(launcher.Start());
  failing.everywhere = true;
  failing.error = "No space left on device";
  launcher.SetFileSeam(&failing.seam);
  launcher.Bar().Slots().At(0, 5) = "/opt/lost";
  testing::internal::CaptureStderr();
  launcher.Unload();
  const std::string said = testing::internal::GetCapturedStderr();
  EXPECT_NE(said.find("No space left on device"), std::string::npos);
  ASSERT_EQ(os.dialogs().messageBoxes().size(), 1u);
  const std::string& text = os.dialogs().messageBoxes()[0].text;
  EXPECT_NE(text.find("保存できませんでした"), std::string::npos);
  EXPECT_NE(text.find(app.file("setting.ini") + ": No space left on device"), std::string::npos);
  EXPECT_NE(text.find(app.file("ralo.ini") + ": No space left on device"), std::string::npos);
  // Shown before the end, which still comes.
  EXPECT_EQ(os.process().exitCount(), 1);
  EXPECT_EQ(app.Read("setting.ini"), kSlots);
  EXPECT_EQ(app.Read("ralo.ini"), kSettings);
}

// At a logout no box can wait: the next start shows the reason, once.
TEST_F(SettingsFolderTest, ASaveThatFailsAtTheSessionsEndIsShownAtTheNextStart) {
  ASSERT_TRUE(launcher.Start());
  // The settings folder is full; the user's folder still takes the note.
  failing.folder = app.path();
  failing.error = "No space left on device";
  launcher.SetFileSeam(&failing.seam);
  testing::internal::CaptureStderr();
  ASSERT_TRUE(os.process().Terminate());
  testing::internal::GetCapturedStderr();
  EXPECT_TRUE(os.dialogs().messageBoxes().empty());
  EXPECT_EQ(app.Read("setting.ini"), kSlots);

  for (int run = 0; run < 2; ++run) {
    fake::FakePlatform nextOs{app.path()};
    nextOs.process().userSettingsFolder = os.process().userSettingsFolder;
    app::Launcher next{nextOs.platform()};
    ASSERT_TRUE(next.Start());
    if (run == 0) {
      ASSERT_EQ(nextOs.dialogs().messageBoxes().size(), 1u);
      EXPECT_NE(nextOs.dialogs().messageBoxes()[0].text.find("No space left on device"),
                std::string::npos);
    } else {
      EXPECT_TRUE(nextOs.dialogs().messageBoxes().empty());
    }
    next.SaveAbruptly();
  }
}

// A folder with a Japanese name: the note goes once it is shown there too
// (on Windows only a wide call can remove it).
TEST_F(SettingsFolderTest, TheNoteOfAFailedSaveGoesFromAFolderOfAnyName) {
  const std::string folder = app.file("ランチャー");
  ASSERT_TRUE(app.Write("ランチャー/mendle-launch.unsaved", "setting.ini: Disk full\n"));
  for (int run = 0; run < 2; ++run) {
    fake::FakePlatform nextOs{folder};
    app::Launcher next{nextOs.platform()};
    ASSERT_TRUE(next.Start());
    EXPECT_EQ(nextOs.dialogs().messageBoxes().size(), run == 0 ? 1u : 0u);
    EXPECT_FALSE(app.Exists("ランチャー/mendle-launch.unsaved"));
    next.SaveAbruptly();
  }
}

#ifndef _WIN32
// A write killed halfway leaves a temporary; the next start clears it.
TEST_F(SettingsFolderTest, StaleTemporariesGoAtTheStart) {
  const pid_t gone = ::fork();
  if (gone == 0) ::_exit(0);
  ::waitpid(gone, nullptr, 0);
  const std::string stale = "setting.ini.tmp-" + std::to_string(gone) + "-99";
  app.Write(stale, "half");
  ASSERT_TRUE(launcher.Start());
  EXPECT_FALSE(app.Exists(stale));
  EXPECT_TRUE(app.Exists("setting.ini"));
}
#endif

}  // namespace
