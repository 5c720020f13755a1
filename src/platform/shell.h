// SPDX-License-Identifier: MIT
#pragma once

#include <string>
#include <vector>

namespace platform {

class Shell {
 public:
  virtual ~Shell() = default;
  // ShellExecuteA(bar, "open", file, parameters, "", SW_SHOW). A program is
  // started directly with the parameters as its arguments (never through a
  // command interpreter); a desktop entry is launched as one; a document or
  // folder opens with the desktop's default application. Returns whether
  // the start succeeded; callers that must stay quiet ignore it.
  virtual bool Open(const std::string& file, const std::vector<std::string>& parameters) = 0;
  // GetShortPathNameA: the short form of path, or nothing when it names
  // nothing that exists.
  virtual std::string ShortPathName(const std::string& path) = 0;
  // For each path, whether it names nothing that exists: one look at the
  // file system each, and none that could wait on a server. What lies on a
  // network or automounted file system, a name the shell finds by itself
  // (no folder in it) and an empty path count as present.
  virtual std::vector<bool> MissingTargets(const std::vector<std::string>& paths) = 0;
};

}  // namespace platform
