// SPDX-License-Identifier: MIT
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace platform::posix {

// Whether a file system of this type may keep a look-up waiting on a
// server or on a mount being made (nfs, cifs, fuse, autofs, ...).
bool MayNotAnswer(std::string_view fileSystemType);

// For each path, whether it names nothing that exists. mountInfo is the
// text of /proc/self/mountinfo: a path whose file system (the last mount
// over the longest mount point that holds it) may not answer is not looked
// at and counts as present, as do empty and relative paths and URLs. Each
// other path costs one stat; only "no such file" and "not a folder" make it
// missing.
std::vector<bool> MissingTargets(const std::vector<std::string>& paths,
                                 const std::string& mountInfo);

// The mount table of this process, or nothing when it cannot be read.
std::optional<std::string> ReadMountInfo();

}  // namespace platform::posix
