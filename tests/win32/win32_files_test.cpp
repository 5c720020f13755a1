// SPDX-License-Identifier: MIT
// The file words on Win32: wide paths, the atomic replace, code page 932.
#include <windows.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "child_process.h"
#include "fake/temp_dir.h"
#include "platform/files.h"
#include "platform/win32/wide.h"

namespace platform {
namespace {

// Counts the direct entries only, not those in subfolders. The tests use it to notice a temporary
// file left beside the real one.
std::size_t EntriesIn(const std::string& folder) {
  std::size_t n = 0;
  for ([[maybe_unused]] const auto& entry :
       std::filesystem::directory_iterator(fake::FsPath(folder)))
    ++n;
  return n;
}

TEST(Win32Files, JoinPathUsesTheBackslashAndKeepsAGivenSeparator) {
  // A separator is added only where the folder does not end in one, and a slash is kept as it is.
  EXPECT_EQ(JoinPath("C:\\mendle", "ralo.ini"), "C:\\mendle\\ralo.ini");
  EXPECT_EQ(JoinPath("C:\\mendle\\", "ralo.ini"), "C:\\mendle\\ralo.ini");
  EXPECT_EQ(JoinPath("C:/mendle/", "ralo.ini"), "C:/mendle/ralo.ini");
  EXPECT_EQ(JoinPath("C:\\", "setting.ini"), "C:\\setting.ini");
  // With no folder the name stays relative; a separator in front would make it point at the root
  // of the drive.
  EXPECT_EQ(JoinPath("", "setting.ini"), "setting.ini");
}

// Names outside code page 932 too: the wide calls take any of them.
TEST(Win32Files, WritesReplacesAndReadsUnderAnyName) {
  fake::TempDir dir;
  for (const std::string name :
       {"ralo.ini", "メンドル設定.ini", "한국어 파일.ini", "emoji 😀.ini"}) {
    const std::string path = dir.file(name);
    ASSERT_TRUE(WriteFileAtomically(path, "first\r\n")) << name;
    // This second write finds the file there already and so has to replace it. The length of 9 (6
    // letters, the NUL, CR and LF) keeps the NUL and what follows it.
    ASSERT_TRUE(WriteFileAtomically(path, std::string("second\0\r\n", 9))) << name;
    EXPECT_EQ(ReadFileBytes(path), std::string("second\0\r\n", 9)) << name;
    EXPECT_TRUE(FileExists(path)) << name;
    // The file really carries that name on the disk.
    EXPECT_TRUE(std::filesystem::exists(fake::FsPath(path))) << name;
  }
  // Eight writes under four names must leave four files.
  EXPECT_EQ(EntriesIn(dir.path()), 4u) << "a temporary file was left behind";
}

TEST(Win32Files, AFailedWriteKeepsTheEarlierFileAndLeavesNoTemporaryFile) {
  fake::TempDir dir;
  EXPECT_FALSE(WriteFileAtomically(dir.file("missing/ralo.ini"), "x"));
  // A folder in the file's place cannot be replaced.
  ASSERT_TRUE(dir.MakeFolder("ralo.ini"));
  ASSERT_TRUE(dir.Write("ralo.ini/inside", "earlier"));
  const FileResult overFolder = WriteFileAtomically(dir.file("ralo.ini"), "new");
  EXPECT_EQ(overFolder.error,
            dir.file("ralo.ini") + " is a folder, not a file of ours: it was left as it is");
  EXPECT_EQ(dir.Read("ralo.ini/inside"), "earlier");
  // A file the user made read-only stays as it was.
  ASSERT_TRUE(dir.Write("setting.ini", "earlier"));
  const std::wstring wide = win32::Widen(dir.file("setting.ini"));
  ASSERT_TRUE(::SetFileAttributesW(wide.c_str(), FILE_ATTRIBUTE_READONLY));
  EXPECT_FALSE(WriteFileAtomically(dir.file("setting.ini"), "new"));
  EXPECT_EQ(dir.Read("setting.ini"), "earlier");
  ::SetFileAttributesW(wide.c_str(), FILE_ATTRIBUTE_NORMAL);
  EXPECT_EQ(EntriesIn(dir.path()), 2u) << "a temporary file was left behind";
}

TEST(Win32Files, AFileAnotherProgramWritesIsStillRead) {
  fake::TempDir dir;
  ASSERT_TRUE(dir.Write("setting.ini", "\"C:\\\\a.exe\"\r\n"));
  // An editor holding the file open for writing, sharing reads.
  HANDLE editor = ::CreateFileW(win32::Widen(dir.file("setting.ini")).c_str(), GENERIC_WRITE,
                                FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0, nullptr);
  ASSERT_NE(editor, INVALID_HANDLE_VALUE);
  // The open works only if the reader shares write access as well, because the editor's handle
  // already has it.
  EXPECT_EQ(ReadFileBytes(dir.file("setting.ini")), "\"C:\\\\a.exe\"\r\n");
  ::CloseHandle(editor);
}

TEST(Win32Files, ReadingStopsAtTheLimitAndRefusesFolders) {
  fake::TempDir dir;
  ASSERT_TRUE(dir.Write("big.skin", std::string(100000, 'x')));
  // The limit cuts the content to its first 10 bytes; a longer file is not an error.
  EXPECT_EQ(ReadFileBytes(dir.file("big.skin"), 10), std::string(10, 'x'));
  EXPECT_EQ(ReadFileBytes(dir.file("big.skin"))->size(), 100000u);
  EXPECT_EQ(ReadFileBytes(dir.path()), std::nullopt);
  EXPECT_EQ(ReadFileBytes(dir.file("missing.ini")), std::nullopt);
  ASSERT_TRUE(dir.Write("empty.ini", ""));
  // An empty file gives an empty string, which callers can tell from the nothing a missing file
  // gives.
  EXPECT_EQ(ReadFileBytes(dir.file("empty.ini")), "");
}

TEST(Win32Files, AFolderFollowedByADotIsOnlyEverAFolder) {
  fake::TempDir dir;
  ASSERT_TRUE(dir.MakeFolder("skins"));
  ASSERT_TRUE(dir.Write("noroi.wav", "RIFF"));
  EXPECT_TRUE(FileExists(dir.file("skins") + "\\."));
  EXPECT_TRUE(FileExists(dir.file("skins") + "/."));
  EXPECT_TRUE(FileExists(dir.file("noroi.wav")));
  // Windows drops a trailing "\." when it resolves a path, so a plain lookup would find the file;
  // the ending has to be treated as asking for a folder.
  EXPECT_FALSE(FileExists(dir.file("noroi.wav") + "\\."));
  EXPECT_FALSE(FileExists(dir.file("missing") + "\\."));
  EXPECT_FALSE(FileExists(""));
}

TEST(Win32Files, AFailingStepGivesItsReasonAndKeepsTheEarlierFile) {
  fake::TempDir dir;
  ASSERT_TRUE(dir.Write("ralo.ini", "earlier"));
  for (FileStep failing :
       {FileStep::Create, FileStep::Write, FileStep::SyncFile, FileStep::Rename}) {
    std::vector<FileStep> seen;
    FileSeam seam{[&](FileStep step, const std::string&) -> std::optional<std::string> {
      seen.push_back(step);
      if (step == failing) return "No space left on device";
      return std::nullopt;
    }};
    const FileResult result = WriteFileAtomically(dir.file("ralo.ini"), "new", &seam);
    EXPECT_EQ(result.error, "No space left on device");
    EXPECT_EQ(seen.back(), failing);
    EXPECT_EQ(dir.Read("ralo.ini"), "earlier");
  }
  // Every step is taken in order when none fails, the flush before the rename.
  std::vector<FileStep> seen;
  FileSeam watch{[&](FileStep step, const std::string&) -> std::optional<std::string> {
    seen.push_back(step);
    return std::nullopt;
  }};
  EXPECT_TRUE(WriteFileAtomically(dir.file("ralo.ini"), "new", &watch));
  EXPECT_EQ(seen, (std::vector<FileStep>{FileStep::Create, FileStep::Write, FileStep::SyncFile,
                                         FileStep::Rename}));
  EXPECT_EQ(dir.Read("ralo.ini"), "new");
  EXPECT_EQ(EntriesIn(dir.path()), 1u) << "a temporary file was left behind";
}

TEST(Win32Files, TheSystemsReasonComesBackForARealFailure) {
  fake::TempDir dir;
  const FileResult missing = WriteFileAtomically(dir.file("missing/ralo.ini"), "x");
  // A result is false when the write failed, and its error then holds the system's text.
  EXPECT_FALSE(missing);
  EXPECT_NE(missing.error, "");
  EXPECT_TRUE(ProbeWritable(dir.path()));
  EXPECT_NE(ProbeWritable(dir.file("missing")).error, "");
  EXPECT_EQ(EntriesIn(dir.path()), 0u) << "the probe was left behind";
}

TEST(Win32Files, OnlyTheTemporariesOfEndedCopiesAreRemoved) {
  fake::TempDir dir;
  // A process id that is surely gone: a program that ran and ended.
  win32::testing::ChildProcess ended(MENDLE_HOLD_FOLDER_LOCK, {dir.file("lock")});
  ended.Wait();
  const std::string gone = std::to_string(ended.Id());
  const std::string alive = std::to_string(::GetCurrentProcessId());
  for (const std::string& name :
       std::vector<std::string>{"setting.ini.tmp-" + gone + "-123", "ralo.ini.tmp-" + gone + "-9",
                                "setting.ini.tmp-" + alive + "-5", "other.ini.tmp-" + gone + "-1",
                                "setting.ini.tmp-x-1", "setting.ini"})
    ASSERT_TRUE(dir.Write(name, "x"));
  RemoveStaleTemporaries(dir.path(), {"setting.ini", "ralo.ini"});
  EXPECT_FALSE(dir.Exists("setting.ini.tmp-" + gone + "-123"));
  EXPECT_FALSE(dir.Exists("ralo.ini.tmp-" + gone + "-9"));
  EXPECT_TRUE(dir.Exists("setting.ini.tmp-" + alive + "-5"));
  EXPECT_TRUE(dir.Exists("other.ini.tmp-" + gone + "-1"));
  EXPECT_TRUE(dir.Exists("setting.ini.tmp-x-1"));
  EXPECT_TRUE(dir.Exists("setting.ini"));
}

TEST(Win32Files, WideTextRoundTripsAndBadBytesBecomeReplacements) {
  for (const std::string text : {"", "ralo.ini", "日本語のパス", "😀 emoji", "é"})
    EXPECT_EQ(win32::Narrow(win32::Widen(text)), text);
  EXPECT_EQ(win32::Widen("メ"), L"\u30E1");
  // The byte 0xFF is never valid in UTF-8 and becomes U+FFFD, which is written back as EF BF BD,
  // so such text does not round trip. The literal is split because b would be read as another hex
  // digit.
  EXPECT_EQ(win32::Narrow(win32::Widen("a\xFF"
                                       "b")),
            "a\xEF\xBF\xBD"
            "b");
}

}  // namespace
}  // namespace platform
