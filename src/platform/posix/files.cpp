// SPDX-License-Identifier: MIT
#include "platform/files.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <random>
#include <string>

namespace platform {

std::string JoinPath(const std::string& folder, const std::string& name) {
  if (folder.empty()) return name;
  if (folder.back() == kPathSeparator) return folder + name;
  return folder + kPathSeparator + name;
}

PathParts SplitPath(const std::string& path) {
  const std::size_t cut = path.find_last_of(kPathSeparator);
  if (cut == std::string::npos) return {{}, path};
  return {path.substr(0, cut == 0 ? 1 : cut), path.substr(cut + 1)};
}

std::optional<std::string> ReadFileBytes(const std::string& path, std::size_t maxBytes) {
  // Not blocking on the open, so that a named pipe or a device under a
  // file's name cannot stall the user-interface thread; only plain files
  // are read.
  int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
  if (fd < 0) return std::nullopt;
  struct stat st {};
  if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
    ::close(fd);
    return std::nullopt;
  }
  std::string bytes;
  if (st.st_size > 0) bytes.reserve(std::min(static_cast<std::size_t>(st.st_size), maxBytes));
  char buffer[65536];
  while (bytes.size() < maxBytes) {
    std::size_t want = std::min(sizeof buffer, maxBytes - bytes.size());
    ssize_t got = ::read(fd, buffer, want);
    if (got < 0) {
      if (errno == EINTR) continue;
      ::close(fd);
      return std::nullopt;
    }
    if (got == 0) break;
    bytes.append(buffer, static_cast<std::size_t>(got));
  }
  ::close(fd);
  return bytes;
}

namespace {

std::string ErrorText(int error) {
  return std::strerror(error);
}

// The seam's verdict on a step, or nothing to go on.
std::optional<std::string> Injected(const FileSeam* seam, FileStep step, const std::string& path) {
  if (seam && seam->before) return seam->before(step, path);
  return std::nullopt;
}

int WriteAll(int fd, std::string_view bytes) {
  while (!bytes.empty()) {
    ssize_t put = ::write(fd, bytes.data(), bytes.size());
    if (put < 0) {
      if (errno == EINTR) continue;
      return errno;
    }
    bytes.remove_prefix(static_cast<std::size_t>(put));
  }
  return 0;
}

std::string FolderPart(const std::string& path) {
  const std::size_t slash = path.find_last_of(kPathSeparator);
  return slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
}

constexpr std::string_view kTemporaryMark = ".tmp-";

// What a file that is no plain file is called in a reason the user reads.
const char* KindOf(mode_t mode) {
  if (S_ISDIR(mode)) return "a folder";
  if (S_ISCHR(mode)) return "a character device";
  if (S_ISBLK(mode)) return "a block device";
  if (S_ISFIFO(mode)) return "a named pipe";
  if (S_ISSOCK(mode)) return "a socket";
  return "no plain file";
}

// Why path, met at the end of a link chain, must not be replaced; empty
// when it may (a plain file, or nothing yet).
std::string RefusalFor(const std::string& path) {
  struct stat st {};
  if (::lstat(path.c_str(), &st) != 0) return errno == ENOENT ? std::string() : ErrorText(errno);
  if (S_ISREG(st.st_mode)) return {};
  return path + " is " + KindOf(st.st_mode) + ", not a file of ours: it was left as it is";
}

}  // namespace

WriteTarget FindWriteTarget(const std::string& linkOrPath) {
  std::string path = linkOrPath;
  for (int hops = 0; hops <= kMaxLinkHops; ++hops) {
    struct stat st {};
    if (::lstat(path.c_str(), &st) != 0) {
      // Nothing there yet (a dangling link included): the write makes it.
      if (errno == ENOENT) return {path, {}};
      return {path, ErrorText(errno)};
    }
    if (!S_ISLNK(st.st_mode)) return {path, RefusalFor(path)};
    // The size lstat gives can be wrong (procfs says 0): a buffer one
    // larger than the link shows whether it was whole.
    std::string target(static_cast<std::size_t>(st.st_size > 0 ? st.st_size : 4096) + 1, '\0');
    const ssize_t length = ::readlink(path.c_str(), target.data(), target.size());
    if (length <= 0 || static_cast<std::size_t>(length) >= target.size())
      return {path, length < 0 ? ErrorText(errno) : "the link changed while it was read"};
    target.resize(static_cast<std::size_t>(length));
    path = target.front() == kPathSeparator ? target : FolderPart(path) + target;
  }
  // A loop, or a chain longer than any a user sets up.
  return {linkOrPath, ErrorText(ELOOP) + " (a link chain that loops or is over " +
                          std::to_string(kMaxLinkHops) + " links long)"};
}

FileResult WriteFileAtomically(const std::string& linkOrPath, std::string_view bytes,
                               const FileSeam* seam) {
  const WriteTarget target = FindWriteTarget(linkOrPath);
  if (!target.error.empty()) return {target.error};
  const std::string& path = target.path;
  std::random_device seed;
  // The temporary file is named after the target, but a name near the
  // file system's limit is cut so that the suffix still fits.
  constexpr std::size_t kKeptNameBytes = 128;
  const std::size_t nameStart = path.find_last_of(kPathSeparator) + 1;  // 0 without a folder
  std::string temp = path.substr(0, nameStart + std::min(path.size() - nameStart, kKeptNameBytes)) +
                     std::string(kTemporaryMark) + std::to_string(::getpid()) + "-" +
                     std::to_string(seed());
  if (auto error = Injected(seam, FileStep::Create, temp)) return {*error};
  int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
  if (fd < 0) return {ErrorText(errno)};
  std::string error;
  if (auto injected = Injected(seam, FileStep::Write, temp))
    error = *injected;
  else if (int e = WriteAll(fd, bytes))
    error = ErrorText(e);
  // A replaced file keeps its permissions: a private file stays private.
  struct stat old {};
  if (error.empty() && ::lstat(path.c_str(), &old) == 0 && S_ISREG(old.st_mode) &&
      ::fchmod(fd, old.st_mode & 07777) != 0)
    error = ErrorText(errno);
  if (error.empty()) {
    if (auto injected = Injected(seam, FileStep::SyncFile, temp))
      error = *injected;
    else if (::fsync(fd) != 0)
      error = ErrorText(errno);
  }
  // A full disk may only show at the close, on some file systems.
  if (::close(fd) != 0 && error.empty()) error = ErrorText(errno);
  // Whatever took the target's place while the bytes went out is left
  // alone as well.
  if (error.empty()) error = RefusalFor(path);
  if (error.empty()) {
    if (auto injected = Injected(seam, FileStep::Rename, path))
      error = *injected;
    else if (::rename(temp.c_str(), path.c_str()) != 0)
      error = ErrorText(errno);
  }
  if (!error.empty()) {
    ::unlink(temp.c_str());
    return {error};
  }
  // The rename itself lasts only once the folder is on the disk too. The
  // file is in place already, so a folder that cannot be flushed is no
  // failure of the write.
  std::string folder = path.substr(0, nameStart);
  if (folder.empty()) folder = ".";
  if (!Injected(seam, FileStep::SyncFolder, folder)) {
    int dir = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dir >= 0) {
      ::fsync(dir);
      ::close(dir);
    }
  }
  return {};
}

void RemoveStaleTemporaries(const std::string& folder, const std::vector<std::string>& names) {
  DIR* dir = ::opendir(folder.empty() ? "." : folder.c_str());
  if (!dir) return;
  std::vector<std::string> stale;
  while (const dirent* entry = ::readdir(dir)) {
    const std::string_view name(entry->d_name);
    for (const auto& ours : names) {
      if (!name.starts_with(ours) || !name.substr(ours.size()).starts_with(kTemporaryMark))
        continue;
      // ours.tmp-PID-N, with PID and N all digits.
      std::string_view tail = name.substr(ours.size() + kTemporaryMark.size());
      const std::size_t dash = tail.find('-');
      if (dash == std::string_view::npos || dash == 0 || dash + 1 == tail.size()) continue;
      const std::string_view pid = tail.substr(0, dash);
      const std::string_view number = tail.substr(dash + 1);
      auto digits = [](std::string_view s) {
        return s.size() <= 20 &&
               std::all_of(s.begin(), s.end(), [](char c) { return c >= '0' && c <= '9'; });
      };
      if (!digits(pid) || !digits(number) || pid.size() > 9) continue;
      const long id = std::stol(std::string(pid));
      // A live process may still be writing it; another user's gives EPERM.
      if (id == ::getpid() || ::kill(static_cast<pid_t>(id), 0) == 0 || errno != ESRCH) continue;
      stale.push_back(JoinPath(folder, std::string(name)));
    }
  }
  ::closedir(dir);
  for (const auto& path : stale) ::unlink(path.c_str());
}

FileResult ProbeWritable(const std::string& folder, const FileSeam* seam) {
  const std::string probe = JoinPath(folder, ".mendle-launch-probe" + std::string(kTemporaryMark) +
                                                 std::to_string(::getpid()) + "-0");
  if (auto error = Injected(seam, FileStep::Create, probe)) return {*error};
  int fd = ::open(probe.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
  if (fd < 0 && errno == EEXIST) {
    ::unlink(probe.c_str());
    fd = ::open(probe.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
  }
  if (fd < 0) return {ErrorText(errno)};
  ::close(fd);
  ::unlink(probe.c_str());
  return {};
}

bool FileExists(const std::string& path) {
  struct stat st {};
  return !path.empty() && ::stat(path.c_str(), &st) == 0;
}

FileResult RemoveFile(const std::string& path) {
  if (::unlink(path.c_str()) != 0) return {ErrorText(errno)};
  return {};
}

}  // namespace platform
