// SPDX-License-Identifier: MIT
// Launching on Win32: the arguments a started program reads back.
#include "platform/win32/win32_shell.h"

#include <shellapi.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "child_process.h"
#include "fake/temp_dir.h"
#include "platform/files.h"
#include "platform/win32/wide.h"

namespace platform::win32 {
namespace {

// How a program splits its command line.
std::vector<std::wstring> SplitAsAProgramDoes(const std::wstring& parameters) {
  int count = 0;
  wchar_t** parts = ::CommandLineToArgvW((L"program.exe " + parameters).c_str(), &count);
  std::vector<std::wstring> out;
  for (int i = 1; i < count; ++i) out.emplace_back(parts[i]);
  ::LocalFree(parts);
  return out;
}

TEST(Win32Shell, EveryArgumentComesBackWholeThroughCommandLineToArgvW) {
  const std::vector<std::string> arguments = {
      "plain",
      "C:\\Users\\ゆき\\デスクトップ\\見積書 2024.xlsx",
      "C:\\Program Files\\",
      "trailing\\\\",
      "say \"hi\"",
      "back\\\"slash",
      "\\\\server\\share\\a b",
      "",
      " ",
      "tab\tand\nline",
      "한국어 😀",
  };
  for (const std::string& argument : arguments) {
    const std::vector<std::wstring> back = SplitAsAProgramDoes(QuoteArgument(Widen(argument)));
    ASSERT_EQ(back.size(), 1u) << argument;
    EXPECT_EQ(Narrow(back[0]), argument);
  }
  const std::vector<std::wstring> all = SplitAsAProgramDoes(CommandLineOf(arguments));
  ASSERT_EQ(all.size(), arguments.size());
  for (std::size_t i = 0; i < arguments.size(); ++i) EXPECT_EQ(Narrow(all[i]), arguments[i]);
}

TEST(Win32Shell, PlainArgumentsStayAsTheyAre) {
  EXPECT_EQ(QuoteArgument(L"C:\\a\\b.txt"), L"C:\\a\\b.txt");
  EXPECT_EQ(QuoteArgument(L"a b"), L"\"a b\"");
  EXPECT_EQ(QuoteArgument(L"C:\\a b\\"), L"\"C:\\a b\\\\\"");
  EXPECT_EQ(QuoteArgument(L""), L"\"\"");
}

std::wstring LongPathOf(const std::string& path) {
  const std::wstring wide = Widen(path);
  std::wstring buffer(32768, L'\0');
  const DWORD length = ::GetLongPathNameW(wide.c_str(), buffer.data(), 32768);
  buffer.resize(length < 32768 ? length : 0);
  return buffer;
}

// Names that need a short form (blanks, characters outside code page 932,
// a long folder name) get one where the volume makes them, and it names
// the same file; the long path where it makes none.
TEST(Win32Shell, AShortFormNamesTheSameFile) {
  fake::TempDir dir;
  ASSERT_TRUE(dir.MakeFolder("長いフォルダーの名前 long folder"));
  for (const std::string name :
       {"見積書 2024 한국.txt", "長いフォルダーの名前 long folder/a b c d e f.text", "plain.txt"}) {
    ASSERT_TRUE(dir.Write(name, "x"));
    const std::string path = dir.file(name);
    const std::string shortForm = Win32Shell().ShortPathName(path);
    ASSERT_FALSE(shortForm.empty()) << name;
    EXPECT_EQ(LongPathOf(shortForm), LongPathOf(path)) << name << " -> " << shortForm;
    if (shortForm != path) {
      EXPECT_EQ(shortForm.find(' '), std::string::npos) << shortForm;
      EXPECT_LT(shortForm.size(), path.size()) << shortForm;
    }
  }
}

// A program registered under a Japanese folder, and a dropped file whose
// name has blanks and characters outside code page 932: the program is
// found and gets the file's short form as one argument.
TEST(Win32Shell, ADroppedFileReachesTheProgramAsOneArgument) {
  fake::TempDir dir;
  ASSERT_TRUE(dir.MakeFolder("プログラム"));
  const std::string program = dir.file("プログラム/記録.exe");
  std::filesystem::copy_file(fake::FsPath(MENDLE_ECHO_ARGUMENTS), fake::FsPath(program));
  ASSERT_TRUE(dir.Write("見積書 2024 한국.txt", "x"));
  const std::string dropped = dir.file("見積書 2024 한국.txt");

  Win32Shell shell;
  const std::string shortForm = shell.ShortPathName(dropped);
  ASSERT_TRUE(shell.Open(program, {shortForm}));
  ASSERT_TRUE(testing::WaitForFile(dir.file("プログラム/arguments.txt")));
  EXPECT_EQ(dir.Read("プログラム/arguments.txt"), shortForm + "\n");
}

TEST(Win32Shell, NothingToOpenIsAFailure) {
  fake::TempDir dir;
  Win32Shell shell;
  EXPECT_FALSE(shell.Open("", {}));
  EXPECT_FALSE(shell.Open(dir.file("missing.exe"), {}));
  EXPECT_EQ(shell.ShortPathName(dir.file("missing.exe")), "");
  EXPECT_EQ(shell.ShortPathName(""), "");
}

// A target is missing only when its drive letter names a drive with nothing
// at that path, or no drive at all; UNC paths and bare names are left to
// the shell, which finds them (or waits on a server) by itself.
TEST(Win32Shell, MissingTargetsAreThoseADriveLetterPathNamesNothingAt) {
  fake::TempDir dir;
  ASSERT_TRUE(dir.MakeFolder("フォルダー"));
  ASSERT_TRUE(dir.Write("フォルダー/メモ.txt", "x"));
  // The first letter Wine (or Windows) has no drive for.
  const DWORD drives = ::GetLogicalDrives();
  char free = 'Z';
  for (char c = 'D'; c <= 'Y'; ++c)
    if ((drives & (1u << (c - 'A'))) == 0) {
      free = c;
      break;
    }
  ASSERT_NE(free, 'Z');
  struct Case {
    std::string path;
    bool missing;
  };
  const std::vector<Case> cases = {
      {dir.file("フォルダー/メモ.txt"), false},
      {dir.file("フォルダー"), false},
      {dir.file("フォルダー/ない.txt"), true},
      {dir.file("ないフォルダー/メモ.txt"), true},
      {std::string(1, free) + ":\\ツール\\a.exe", true},
      {"\\\\server-that-is-not-there\\share\\a.exe", false},
      {"notepad.exe", false},
      {"", false},
  };
  std::vector<std::string> paths;
  for (const Case& c : cases) paths.push_back(c.path);
  Win32Shell shell;
  const std::vector<bool> missing = shell.MissingTargets(paths);
  ASSERT_EQ(missing.size(), cases.size());
  for (std::size_t i = 0; i < cases.size(); ++i)
    EXPECT_EQ(missing[i], cases[i].missing) << cases[i].path;
}

}  // namespace
}  // namespace platform::win32
