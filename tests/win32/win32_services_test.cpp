// SPDX-License-Identifier: MIT
// The app folder, the clock and folder listings on Win32.
#include <windows.h>

#include <gtest/gtest.h>

#include "fake/temp_dir.h"
#include "platform/app_folders.h"
#include "platform/files.h"
#include "platform/win32/wide.h"
#include "platform/win32/win32_folder.h"
#include "platform/win32/win32_process.h"
#include "storage/settings_file.h"

namespace platform::win32 {
namespace {

TEST(Win32Process, AppPathIsTheFolderOfTheRunningProgram) {
  Win32Process process;
  const std::string folder = process.AppPath();
  ASSERT_FALSE(folder.empty());
  // A drive's root keeps its backslash, as in "C:\\", so this check needs the test program to run
  // from a deeper folder.
  EXPECT_NE(folder.back(), '\\');
  EXPECT_TRUE(FileExists(JoinPath(folder, "mendle_win32_tests.exe"))) << folder;
}

TEST(Win32Process, FolderOfKeepsADrivesRoot) {
  EXPECT_EQ(FolderOf("C:\\Mendle\\mendle-launch.exe"), "C:\\Mendle");
  // "C:" alone means the current folder of drive C, not its root, so the backslash is kept here
  // although it is dropped from every deeper folder.
  EXPECT_EQ(FolderOf("C:\\mendle-launch.exe"), "C:\\");
  EXPECT_EQ(FolderOf("\\\\server\\share\\ml\\mendle-launch.exe"), "\\\\server\\share\\ml");
  // A bare file name has no folder part; "." stands for the current one.
  EXPECT_EQ(FolderOf("mendle-launch.exe"), ".");
}

// A first start on Windows writes its files as Windows installations do:
// code page 932 where the text has a form there, CR LF.
TEST(Win32Process, NewSettingsFilesAreWrittenInCodePage932) {
  Win32Process process;
  fake::TempDir dir;
  storage::Settings settings{"さくら.skin", 8, false};
  ASSERT_TRUE(storage::WriteSettingsTo(dir.file("ralo.ini"), settings, nullptr, nullptr,
                                       process.plainFileEncoding));
  // さくら becomes the three byte pairs 82 B3, 82 AD and 82 E7. The name is quoted, the number is
  // bare, false is written as #FALSE#, and each stands on its own CR LF line.
  EXPECT_EQ(ReadFileBytes(dir.file("ralo.ini")),
            "\"\x82\xB3\x82\xAD\x82\xE7.skin\"\r\n8\r\n#FALSE#\r\n");
}

TEST(Win32Clock, SecondsSinceMidnightLieInADay) {
  Win32Clock clock;
  const double seconds = clock.SecondsSinceMidnight();
  EXPECT_GE(seconds, 0.0);
  EXPECT_LT(seconds, 86400.0);
}

TEST(Win32Folder, ListsMatchingPlainFilesInFileListOrder) {
  fake::TempDir dir;
  // a.skinx and a.ski are near misses of "*.skin" on either side, and ".hidden.skin" has the right
  // ending but starts with a dot.
  for (const char* name : {"yozora.skin", "Sakura.SKIN", "あお.skin", "b.skin", "a.skinx", "a.ski",
                           "readme.txt", ".hidden.skin"})
    ASSERT_TRUE(dir.Write(std::string("skins/") + name, "title"));
  ASSERT_TRUE(dir.MakeFolder("skins/folder.skin"));
  ASSERT_TRUE(dir.Write("skins/secret.skin", "x"));
  ASSERT_TRUE(
      ::SetFileAttributesW(Widen(dir.file("skins/secret.skin")).c_str(), FILE_ATTRIBUTE_HIDDEN));
  // The order ignores case, as plain byte order would put "Sakura" before "b". The folder, the dot
  // file and the file with the hidden attribute are all left out.
  EXPECT_EQ(ListFolder(dir.file("skins"), "*.skin"),
            (std::vector<std::string>{"b.skin", "Sakura.SKIN", "yozora.skin", "あお.skin"}));
  // Windows wildcards may also match short 8.3 names, whose extensions are cut to three letters,
  // so "*.ski" could take in b.skin; the list holds only the true match.
  EXPECT_EQ(ListFolder(dir.file("skins"), "*.txt;*.ski"),
            (std::vector<std::string>{"a.ski", "readme.txt"}));
  EXPECT_TRUE(ListFolder(dir.file("missing"), "*.skin").empty());
}

}  // namespace
}  // namespace platform::win32

namespace platform {
namespace {

TEST(Win32AppFolders, UserSettingsLieInTheRoamingApplicationData) {
  const std::string folder = UserSettingsFolder();
  ASSERT_FALSE(folder.empty());
  EXPECT_TRUE(folder.ends_with("\\mendle-launch")) << folder;
  // Only the parent has to exist, so the last part is cut off; the added "\\." addresses the
  // folder itself.
  EXPECT_TRUE(FileExists(folder.substr(0, folder.rfind('\\')) + "\\.")) << folder;
}

TEST(Win32AppFolders, APortableCopyKeepsEverythingBesideTheProgram) {
  fake::TempDir dir;
  ASSERT_TRUE(dir.Write("メンドル/noroi.wav", "RIFF"));
  ASSERT_TRUE(dir.Write("メンドル/skins/sakura.skin", "title"));
  const AppFolders folders = ChooseAppFolders(dir.file("メンドル"));
  EXPECT_EQ(folders.data, dir.file("メンドル"));
  EXPECT_EQ(folders.settings, dir.file("メンドル"));
}

TEST(Win32AppFolders, MakesFoldersUnderAnyName) {
  fake::TempDir dir;
  // Code page 932 has no Hangul, so this path survives only as wide characters. Three levels are
  // made in one call.
  ASSERT_TRUE(MakeFolders(dir.file("ゆき/한국/設定")));
  EXPECT_TRUE(FileExists(dir.file("ゆき/한국/設定") + "\\."));
  // Folders that are already there count as success.
  EXPECT_TRUE(MakeFolders(dir.file("ゆき/한국/設定")));
}

}  // namespace
}  // namespace platform
