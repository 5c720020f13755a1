// SPDX-License-Identifier: MIT
#pragma once

#include <optional>
#include <string>
#include <vector>

namespace platform::posix {

// What became of a request to start a program.
struct SpawnResult {
  bool started = false;
  int error = 0;  // errno of the step that failed when not started
};

// Starts program (a path; it is not searched for) with argv as its whole
// argument vector, argv[0] included, in workingFolder when that is not
// empty. The program is detached from the caller: it runs in a session of
// its own, is not the caller's child (no zombie is left behind), has its
// signal mask and dispositions reset, reads and writes /dev/null on its
// standard streams and inherits no other file descriptor. Returns once the
// program has been executed or has failed to be.
SpawnResult SpawnDetached(const std::string& program, const std::vector<std::string>& argv,
                          const std::string& workingFolder = {});

// The file that execvp would run for name: name itself when it holds a
// slash, else the first executable regular file of that name along PATH.
std::optional<std::string> FindProgram(const std::string& name);

// Whether path names a regular file that this process may execute.
bool IsExecutableFile(const std::string& path);

}  // namespace platform::posix
