// SPDX-License-Identifier: MIT
#pragma once

#include <windows.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/shell.h"

namespace platform::win32 {

// One argument as the program's CommandLineToArgvW (and the C runtime's
// start-up) reads it back whole: quoted when it holds a blank or a quote or
// is empty, with backslashes doubled only where they precede a quote.
std::wstring QuoteArgument(const std::wstring& argument);
// The parameters of ShellExecuteW for an argument list.
std::wstring CommandLineOf(const std::vector<std::string>& arguments);

// ShellExecuteW(owner, "open", file, parameters, "", SW_SHOW): programs,
// documents, folders and shortcuts open as Explorer opens them. No command
// interpreter is involved, and the wide call takes any path.
class Win32Shell : public Shell {
 public:
  // The owner window of anything the shell shows (the bar), or none.
  void SetOwner(HWND owner) { owner_ = owner; }

  bool Open(const std::string& file, const std::vector<std::string>& parameters) override;
  // GetShortPathNameW's short (8.3) form; the long path where the volume
  // makes no short names (they are often switched off today), and nothing
  // when the path names nothing that exists.
  std::string ShortPathName(const std::string& path) override;
  // Paths on drive letters are looked at, unless the drive is a network
  // one; UNC paths and bare names count as present.
  std::vector<bool> MissingTargets(const std::vector<std::string>& paths) override;

 private:
  HWND owner_ = nullptr;
};

}  // namespace platform::win32
