// SPDX-License-Identifier: MIT
// Start-up and shutdown of a whole launcher on the test backend.
#include "app/launcher.h"

#include <sys/stat.h>

#include <gtest/gtest.h>

#include <string>

#include "autohide/slide_state.h"
#include "bar/bar.h"
#include "fake/fake_platform.h"
#include "message/message_window.h"
#include "platform/pictures.h"

namespace {

// The launcher's files end their lines in CR LF. Two quotes stand for an empty slot, so 153 such
// lines are a slot file without buttons: 3 groups of 51.
std::string Lines(const std::string& line, int count) {
  std::string out;
  for (int i = 0; i < count; ++i) out += line + "\r\n";
  return out;
}

// The members are built in this order because each needs the one before: the fake system works in
// the folder, and the launcher on the fake system. They are destroyed in reverse. Start is left to
// each test, so that it can put files in the folder first.
class LauncherTest : public ::testing::Test {
 protected:
  fake::TempDir dir;
  fake::FakePlatform os{dir.path()};
  app::Launcher launcher{os.platform()};
};

TEST_F(LauncherTest, FirstStartInAnEmptyFolder) {
  launcher.Start();

  EXPECT_EQ(launcher.CurrentSettings().skinFileName, "");
  EXPECT_EQ(launcher.CurrentSettings().appearSpeed, 8);
  EXPECT_FALSE(launcher.CurrentSettings().imageCacheEnabled);
  for (int g = 0; g < bar::kGroups; ++g)
    for (int s = 0; s <= bar::kLastSlot; ++s) EXPECT_EQ(launcher.Bar().Slots().At(g, s), "");

  const platform::Window& bar = launcher.Bar().Window();
  EXPECT_EQ(bar.Left(), 0);
  EXPECT_EQ(bar.Top(), 0);
  EXPECT_EQ(bar.Width(), 14400);  // a 1024-pixel screen less 64 pixels
  EXPECT_EQ(bar.Height(), 480);
  EXPECT_TRUE(bar.Visible());
  EXPECT_EQ(launcher.Bar().Picbar().Width(), 960);
  EXPECT_EQ(launcher.Bar().Picbarss(0).Width(), 960);
  EXPECT_TRUE(launcher.MessageWindow().Window().Visible());
  EXPECT_TRUE(launcher.Bar().GroupDrawn(0));
  EXPECT_FALSE(launcher.Bar().GroupDrawn(1));
  EXPECT_EQ(launcher.Bar().CurrentGroup(), 0);
}

TEST_F(LauncherTest, BarAndMessageWindowAreMadeTopmostAtStart) {
  launcher.Start();
  bool barTopmost = false;
  bool messageTopmost = false;
  for (const auto& entry : os.windows().topmostLog()) {
    if (entry.flag != 1) continue;
    // The two captions differ only in the case of their first letter, so the comparison must stay
    // case-sensitive to tell the bar from the message window.
    barTopmost |= entry.caption == "Mendle Launch";
    messageTopmost |= entry.caption == "mendle Launch";
  }
  EXPECT_TRUE(barTopmost);
  EXPECT_TRUE(messageTopmost);
}

TEST_F(LauncherTest, ShutdownWritesTheFilesThenPlaysTheSoundToItsEndThenExits) {
  launcher.Start();
  bool filesThereWhileSoundPlays = false;
  // The order is checked from inside the play call: by then the files must be there and the exit
  // must not have happened. Looking after Unload could not show which came first.
  os.sound().onPlay = [&](const fake::FakeSound::PlayCall&) {
    filesThereWhileSoundPlays = dir.Exists("setting.ini") && dir.Exists("ralo.ini") &&
                                dir.Exists("0.bmp") && !os.process().exited();
  };
  launcher.Unload();

  EXPECT_EQ(dir.Read("setting.ini"), Lines("\"\"", 153));
  EXPECT_EQ(dir.Read("ralo.ini"), std::string("\"\"\r\n8\r\n#FALSE#\r\n"));
  EXPECT_TRUE(dir.Exists("0.bmp"));
  // Groups 1 and 2 were never drawn, so there is no picture of them to save.
  EXPECT_FALSE(dir.Exists("1.bmp"));
  EXPECT_FALSE(dir.Exists("2.bmp"));
  ASSERT_EQ(os.sound().plays().size(), 1u);
  EXPECT_EQ(os.sound().plays()[0].path, dir.file("noroi.wav"));
  EXPECT_EQ(os.sound().plays()[0].mode, platform::SoundMode::Wait);
  EXPECT_TRUE(filesThereWhileSoundPlays);
  EXPECT_EQ(os.process().exitCount(), 1);
}

TEST_F(LauncherTest, SavedGroupImageIsTheBarsGroupImage) {
  launcher.Start();
  launcher.Unload();
  auto saved = os.pictures().LoadPicture(dir.file("0.bmp"));
  ASSERT_TRUE(saved.has_value());
  EXPECT_TRUE(*saved == launcher.Bar().Picbarss(0));
}

// Three ways of closing follow one another, and the single sound and single exit show that the
// later two did nothing.
TEST_F(LauncherTest, EveryWayOfClosingRunsTheShutdownOnce) {
  launcher.Start();
  // The window manager's close, then the session's SIGTERM while closing.
  os.windows().FindWindow("Mendle Launch")->FireCloseRequest();
  // False reports that the shutdown had already been run; a first signal, as in the next test,
  // gets true.
  EXPECT_FALSE(os.process().Terminate());
  launcher.Unload();
  EXPECT_EQ(os.sound().plays().size(), 1u);
  EXPECT_EQ(os.process().exitCount(), 1);
  EXPECT_TRUE(dir.Exists("setting.ini"));
}

TEST_F(LauncherTest, TerminationSignalRunsTheShutdown) {
  dir.Write("setting.ini", "\"/usr/bin/xterm\"\r\n");
  launcher.Start();
  EXPECT_TRUE(os.process().Terminate());
  // The first line is 18 bytes long: 14 for the path, 2 quotes and CR LF.
  EXPECT_EQ(dir.Read("setting.ini")->substr(0, 18), "\"/usr/bin/xterm\"\r\n");
  EXPECT_EQ(os.process().exitCount(), 1);
  // Nothing runs after the end.
  const auto ticks = os.clock().ticksFired();
  os.clock().Advance(1000);
  EXPECT_EQ(os.clock().ticksFired(), ticks);
}

// A speed of 5 and one that is no number both become 8, the value of a first start, while 32 is
// kept. Lines missing at the end are filled with defaults, and a skin name survives even though no
// such skin file exists.
TEST_F(LauncherTest, SettingsAreRepairedAndKeptAcrossARun) {
  struct Case {
    std::string file;
    std::string written;
  } cases[] = {
      {"\"\"\r\n5\r\n#FALSE#\r\n", "\"\"\r\n8\r\n#FALSE#\r\n"},
      {"\"a.skin\"\r\n", "\"a.skin\"\r\n8\r\n#FALSE#\r\n"},
      {"\"\"\r\n32\r\n#TRUE#\r\n", "\"\"\r\n32\r\n#TRUE#\r\n"},
      {"\"\"\r\nabc\r\n", "\"\"\r\n8\r\n#FALSE#\r\n"},
  };
  for (const auto& c : cases) {
    // Each case gets its own folder and system, so nothing written by one run is read by the next.
    fake::TempDir folder;
    fake::FakePlatform system(folder.path());
    folder.Write("ralo.ini", c.file);
    app::Launcher run(system.platform());
    run.Start();
    run.Unload();
    EXPECT_EQ(folder.Read("ralo.ini"), c.written) << c.file;
  }
}

// A setting.ini of 60 values fills group 0 and group 1 up to slot 8; the
// next end writes all 153, the 60 as they were and the rest empty, in the
// file's own line ends, so that the installations reading 153 values can.
TEST_F(LauncherTest, ShortSlotFileIsWrittenBackWhole) {
  std::string sixty;
  for (int i = 0; i < 60; ++i)
    sixty += "\"/opt/tool" + std::to_string(i) + "\"" + (i % 2 ? "\r\n" : "\n");
  dir.Write("setting.ini", sixty);
  launcher.Start();
  EXPECT_EQ(launcher.Bar().Slots().At(1, 8), "/opt/tool59");
  EXPECT_EQ(launcher.Bar().Slots().At(1, 9), "");
  launcher.Unload();
  // As many CR LF as LF: CR LF, the way the writer ends a line.
  EXPECT_EQ(*dir.Read("setting.ini"), sixty + Lines("\"\"", 93));

  fake::FakePlatform nextOs{dir.path()};
  app::Launcher next{nextOs.platform()};
  next.Start();
  next.Bar().Slots().At(2, 0) = "/opt/late";
  next.Unload();
  EXPECT_EQ(*dir.Read("setting.ini"),
            sixty + Lines("\"\"", 42) + "\"/opt/late\"\r\n" + Lines("\"\"", 50));

  // A file of LF lines, the last without one, gets LF lines.
  dir.Write("setting.ini", "\"/a\"\n\"/b\"");
  fake::FakePlatform lfOs{dir.path()};
  app::Launcher lf{lfOs.platform()};
  lf.Start();
  lf.Unload();
  std::string lfLines = "\"/a\"\n\"/b\"\n";
  for (int i = 2; i < 153; ++i) lfLines += "\"\"\n";
  EXPECT_EQ(*dir.Read("setting.ini"), lfLines);
}

// The backend says how a first start writes its files: the way the
// platform's other installations do (code page 932 on Windows).
TEST_F(LauncherTest, NewFilesTakeTheBackendsEncoding) {
  struct Case {
    platform::TextEncoding plain;
    std::string tool, skin;
  } cases[] = {
      {platform::TextEncoding::Utf8, "\"C:\\ツール\\a.exe\"", "\"さくら.skin\""},
      {platform::TextEncoding::Cp932, "\"C:\\\x83\x63\x81\x5B\x83\x8B\\a.exe\"",
       "\"\x82\xB3\x82\xAD\x82\xE7.skin\""},
  };
  for (const auto& c : cases) {
    fake::TempDir folder;
    fake::FakePlatform system(folder.path());
    system.process().plainFileEncoding = c.plain;
    app::Launcher run(system.platform());
    run.Start();
    run.Bar().Slots().At(0, 1) = "C:\\ツール\\a.exe";
    run.CurrentSettings().skinFileName = "さくら.skin";
    run.Unload();
    EXPECT_EQ(folder.Read("setting.ini"), "\"\"\r\n" + c.tool + "\r\n" + Lines("\"\"", 151));
    EXPECT_EQ(folder.Read("ralo.ini"), c.skin + "\r\n8\r\n#FALSE#\r\n");
  }
}

// The backend's code page settles a line valid in both encodings, and a
// file that exists under the other reading settles it before that.
TEST_F(LauncherTest, ALineValidInBothEncodingsIsReadByWhatExistsThenByTheCodePage) {
  const std::string mi = dir.file("\xD0\xB8");  // ﾐｸ in code page 932, и in UTF-8
  const std::string asCp932 = dir.file("ﾐｸ");
  struct Case {
    unsigned codePage;
    bool cp932FileExists;
    std::string read;
  } cases[] = {
      {65001, false, dir.file("и")},
      {65001, true, asCp932},
      {932, false, asCp932},
  };
  for (const auto& c : cases) {
    fake::TempDir folder;
    if (c.cp932FileExists) {
      ASSERT_TRUE(dir.Write("ﾐｸ", "x"));
    }
    const std::string line = "\"" + mi + "\"\r\n";
    folder.Write("setting.ini", line);
    fake::FakePlatform system(folder.path());
    system.process().ansiCodePage = c.codePage;
    app::Launcher run(system.platform());
    run.Start();
    EXPECT_EQ(run.Bar().Slots().At(0, 0), c.read) << c.codePage;
    run.Unload();
    EXPECT_EQ(folder.Read("setting.ini"), line + Lines("\"\"", 152));
    dir.Remove("ﾐｸ");
  }
}

TEST_F(LauncherTest, UnwritableFolderStillPlaysTheSoundAndExits) {
  // This folder is never made, so every save into it fails.
  fake::FakePlatform system(dir.file("no-such-folder"));
  app::Launcher run(system.platform());
  run.Start();
  testing::internal::CaptureStderr();
  run.Unload();
  const std::string said = testing::internal::GetCapturedStderr();
  // Both names must appear: the failure of the first file does not keep the second from being
  // tried.
  EXPECT_NE(said.find("setting.ini"), std::string::npos);
  EXPECT_NE(said.find("ralo.ini"), std::string::npos);
  EXPECT_EQ(system.sound().plays().size(), 1u);
  EXPECT_EQ(system.process().exitCount(), 1);
}

// Windows has no FIFO; its form of this case, a file another program holds
// open without read sharing, is a test of the Win32 backend.
#ifndef _WIN32
TEST_F(LauncherTest, SlotFileThatCannotBeReadIsNeverReplaced) {
  // A FIFO stands for a file that exists but gives no bytes.
  ASSERT_EQ(::mkfifo(dir.file("setting.ini").c_str(), 0600), 0);
  testing::internal::CaptureStderr();
  launcher.Start();
  launcher.Unload();
  testing::internal::GetCapturedStderr();
  struct stat st {};
  ASSERT_EQ(::stat(dir.file("setting.ini").c_str(), &st), 0);
  // Replacing the file would have left a regular file under this name, so finding the FIFO still
  // there proves it was kept. The settings file beside it is written as usual.
  EXPECT_TRUE(S_ISFIFO(st.st_mode));
  EXPECT_TRUE(dir.Exists("ralo.ini"));
  EXPECT_EQ(os.process().exitCount(), 1);
}
#endif

TEST_F(LauncherTest, CacheOnLoadsEveryGroupWithoutLookingUpIcons) {
  dir.Write("setting.ini", "\"" + dir.file("setting.ini") + "\"\r\n");
  dir.Write("ralo.ini", "\"\"\r\n8\r\n#TRUE#\r\n");
  for (int g = 0; g < 3; ++g) {
    platform::Surface picture(960, 32, platform::Rgb(10 * g, 20, 30));
    ASSERT_TRUE(platform::SavePicture(picture, dir.file(std::to_string(g) + ".bmp")));
  }
  launcher.Start();
  EXPECT_TRUE(os.icons().lookups().empty());
  for (int g = 0; g < 3; ++g) EXPECT_TRUE(launcher.Bar().GroupDrawn(g));
  EXPECT_EQ(launcher.Bar().Picbar().Pixel(500, 10), platform::Rgb(0, 20, 30));
  launcher.Unload();
  EXPECT_TRUE(dir.Exists("1.bmp") && dir.Exists("2.bmp"));
}

TEST_F(LauncherTest, CacheOnWithAMissingFileBuildsThatGroupFromTheSlots) {
  dir.Write("setting.ini", "\"" + dir.file("ralo.ini") + "\"\r\n");
  dir.Write("ralo.ini", "\"\"\r\n8\r\n#TRUE#\r\n");
  launcher.Start();
  EXPECT_TRUE(launcher.Bar().GroupDrawn(0));
  EXPECT_FALSE(launcher.Bar().GroupDrawn(1));
  EXPECT_EQ(os.icons().LookupsOf(dir.file("ralo.ini")), 1);
}

// The old content is not even a picture, so any rewrite of the file would show. Group 2 is never
// drawn in this run, and saving it would replace a usable cache with an empty image.
TEST_F(LauncherTest, UndrawnGroupsOldCacheFileIsLeftUntouched) {
  const std::string old = "an older picture of group 3";
  dir.Write("2.bmp", old);
  launcher.Start();
  launcher.Unload();
  EXPECT_EQ(dir.Read("2.bmp"), old);
}

}  // namespace

namespace {

TEST_F(LauncherTest, AnAbruptEndSavesEverythingButPlaysNothing) {
  dir.Write("setting.ini", "\"/usr/bin/xterm\"\r\n");
  launcher.Start();
  ASSERT_TRUE(os.process().onAbruptEnd);
  os.process().onAbruptEnd();
  EXPECT_EQ(dir.Read("setting.ini"), "\"/usr/bin/xterm\"\r\n" + Lines("\"\"", 152));
  EXPECT_EQ(dir.Read("ralo.ini"), std::string("\"\"\r\n8\r\n#FALSE#\r\n"));
  EXPECT_TRUE(dir.Exists("0.bmp"));
  EXPECT_TRUE(os.sound().plays().empty());
  EXPECT_FALSE(os.process().exited());
  // Once saved, neither way of ending saves again.
  dir.Remove("ralo.ini");
  launcher.Unload();
  os.process().onAbruptEnd();
  EXPECT_FALSE(dir.Exists("ralo.ini"));
}

// The reverse order of the test before: after a full close, the abrupt end must not write again.
TEST_F(LauncherTest, NoAbruptEndSaveAfterTheClose) {
  launcher.Start();
  launcher.Unload();
  dir.Remove("setting.ini");
  os.process().onAbruptEnd();
  EXPECT_FALSE(dir.Exists("setting.ini"));
}

}  // namespace

namespace {

TEST_F(LauncherTest, ASecondCopyOnTheSameFolderSaysSoAndMakesNoWindow) {
  ASSERT_TRUE(launcher.Start());
  fake::FakePlatform secondOs{dir.path()};
  app::Launcher second{secondOs.platform()};
  EXPECT_FALSE(second.Start());
  EXPECT_EQ(second.BarWindow(), nullptr);
  EXPECT_EQ(second.MadeMessageWindow(), nullptr);
  ASSERT_EQ(secondOs.dialogs().messageBoxes().size(), 1u);
  EXPECT_NE(secondOs.dialogs().messageBoxes()[0].text.find("すでに動いています"),
            std::string::npos);
  // It ends without saving anything over the first copy's files.
  EXPECT_FALSE(dir.Exists("setting.ini"));
  EXPECT_FALSE(secondOs.process().onTerminate);

  // The first copy answers a call by bringing its bar down.
  ASSERT_TRUE(os.process().onCalledByAnotherCopy);
  os.process().onCalledByAnotherCopy();
  EXPECT_EQ(launcher.Autohide().Slide().slideDirection, autohide::kLower);
  EXPECT_TRUE(launcher.Autohide().SlideTimer().Enabled());
}

// The first copy is destroyed without Unload, so the folder must be released by destruction as
// well as by a proper close.
TEST_F(LauncherTest, TheFolderIsFreeOnceTheFirstCopyIsGone) {
  {
    fake::FakePlatform firstOs{dir.path()};
    app::Launcher first{firstOs.platform()};
    ASSERT_TRUE(first.Start());
  }
  EXPECT_TRUE(launcher.Start());
}

}  // namespace

namespace {

// An installed copy: the program in <prefix>/bin, what it ships in
// <prefix>/share/mendle-launch, its settings in the user's folder.
TEST(InstalledLauncherTest, WritesToTheUserFolderAndReadsWhatItShipsFromShare) {
  fake::TempDir dir;
  ASSERT_TRUE(dir.Write("usr/share/mendle-launch/noroi.wav", "RIFF"));
  ASSERT_TRUE(dir.MakeFolder("usr/bin"));
  // The folder of shipped files comes first, the one for settings second. The sound is expected
  // from the first and all saved files in the second.
  const platform::AppFolders folders{dir.file("usr/share/mendle-launch"), dir.file("config")};
  ASSERT_TRUE(dir.MakeFolder("config"));
  // The program's own folder differs from both, so a file saved beside the program by mistake
  // would be noticed below.
  fake::FakePlatform os{dir.file("usr/bin")};
  app::Launcher launcher{os.platform(), folders};
  launcher.Start();
  launcher.Unload();

  EXPECT_TRUE(dir.Exists("config/setting.ini"));
  EXPECT_TRUE(dir.Exists("config/ralo.ini"));
  EXPECT_TRUE(dir.Exists("config/0.bmp"));
  EXPECT_FALSE(dir.Exists("usr/bin/ralo.ini"));
  EXPECT_FALSE(dir.Exists("usr/share/mendle-launch/ralo.ini"));
  ASSERT_EQ(os.sound().plays().size(), 1u);
  EXPECT_EQ(os.sound().plays()[0].path, dir.file("usr/share/mendle-launch/noroi.wav"));
}

}  // namespace
