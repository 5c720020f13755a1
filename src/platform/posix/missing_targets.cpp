// SPDX-License-Identifier: MIT
// Which registered paths name nothing, found without ever waiting on a
// server: the mount table says where a look-up could hang.
#include "platform/posix/missing_targets.h"

#include <sys/stat.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <string_view>

#include "platform/files.h"

namespace platform::posix {

namespace {

struct Mount {
  std::string point;
  bool mayNotAnswer = false;
};

// Mount points are written with blanks, tabs, newlines and backslashes as
// octal escapes (\040).
std::string Unescape(const std::string& field) {
  std::string out;
  for (std::size_t i = 0; i < field.size(); ++i) {
    if (field[i] == '\\' && i + 3 < field.size()) {
      const std::string digits = field.substr(i + 1, 3);
      if (digits.find_first_not_of("01234567") == std::string::npos) {
        out += static_cast<char>(std::stoi(digits, nullptr, 8));
        i += 3;
        continue;
      }
    }
    out += field[i];
  }
  return out;
}

// The blank-separated fields of a line. Split by hand: a string stream
// would bring in the C++ library's locale machinery, pages of it kept in
// the bar's memory for this one read.
std::vector<std::string> Fields(std::string_view line) {
  constexpr std::string_view kBlanks = " \t\v\f\r";
  std::vector<std::string> fields;
  std::size_t at = line.find_first_not_of(kBlanks);
  while (at != std::string_view::npos) {
    const std::size_t end = std::min(line.find_first_of(kBlanks, at), line.size());
    fields.emplace_back(line.substr(at, end - at));
    at = line.find_first_not_of(kBlanks, end);
  }
  return fields;
}

// "36 35 98:0 /root /mnt/point rw master:1 - nfs4 server:/x rw": the fifth
// field is the mount point, the first after the lone "-" the type.
std::vector<Mount> ParseMounts(const std::string& mountInfo) {
  std::vector<Mount> mounts;
  std::string_view rest = mountInfo;
  while (!rest.empty()) {
    const std::size_t newline = std::min(rest.find('\n'), rest.size());
    const std::vector<std::string> f = Fields(rest.substr(0, newline));
    rest.remove_prefix(std::min(newline + 1, rest.size()));
    if (f.size() < 7) continue;
    std::size_t dash = 6;
    while (dash < f.size() && f[dash] != "-") ++dash;
    if (dash + 1 >= f.size()) continue;
    mounts.push_back({Unescape(f[4]), MayNotAnswer(f[dash + 1])});
  }
  return mounts;
}

bool Holds(const std::string& point, const std::string& path) {
  if (point == "/") return true;
  return path.compare(0, point.size(), point) == 0 &&
         (path.size() == point.size() || path[point.size()] == '/');
}

// The file system the path lies on: the longest mount point that holds it,
// and of several mounts over one point the last, which hides the others.
bool OnSlowFileSystem(const std::vector<Mount>& mounts, const std::string& path) {
  std::size_t best = 0;
  bool slow = false;
  for (const Mount& m : mounts) {
    if (!Holds(m.point, path) || m.point.size() < best) continue;
    best = m.point.size();
    slow = m.mayNotAnswer;
  }
  return slow;
}

}  // namespace

bool MayNotAnswer(std::string_view type) {
  static constexpr std::array<std::string_view, 16> kTypes = {
      "autofs", "nfs", "nfs4", "cifs",   "smb3", "smbfs", "ncpfs", "afs",
      "coda",   "9p",  "ceph", "lustre", "gpfs", "davfs", "sshfs", "glusterfs"};
  for (std::string_view t : kTypes)
    if (type == t) return true;
  // FUSE file systems are often remote (sshfs, rclone, gvfs) and answer
  // only when their daemon does.
  return type == "fuse" || type.substr(0, 5) == "fuse.";
}

std::vector<bool> MissingTargets(const std::vector<std::string>& paths,
                                 const std::string& mountInfo) {
  const std::vector<Mount> mounts = ParseMounts(mountInfo);
  std::vector<bool> missing(paths.size(), false);
  for (std::size_t i = 0; i < paths.size(); ++i) {
    const std::string& path = paths[i];
    // A bare name or a URL is the opener's to find; only a path says where.
    if (path.empty() || path[0] != '/') continue;
    if (OnSlowFileSystem(mounts, path)) continue;
    struct stat st {};
    if (::stat(path.c_str(), &st) == 0) continue;
    // Denied or looping paths may well exist: only a plain absence counts.
    missing[i] = errno == ENOENT || errno == ENOTDIR;
  }
  return missing;
}

std::optional<std::string> ReadMountInfo() {
  return ReadFileBytes("/proc/self/mountinfo", 4u << 20);
}

}  // namespace platform::posix
