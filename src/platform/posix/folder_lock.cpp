// SPDX-License-Identifier: MIT
#include "platform/folder_lock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <string_view>

#include "platform/files.h"

namespace platform {

namespace {

// Beside the settings; it holds the owner's process id so that a second
// copy can call it.
constexpr const char* kLockFileName = "mendle-launch.lock";

class FlockFolderLock : public FolderLock {
 public:
  explicit FlockFolderLock(int fd) : fd_(fd) {}
  ~FlockFolderLock() override { ::close(fd_); }
  FlockFolderLock(const FlockFolderLock&) = delete;
  FlockFolderLock& operator=(const FlockFolderLock&) = delete;

 private:
  int fd_;
};

// Whether pid is one of our own programs: a process id read from a file in
// a shared folder must not get a signal unless it is.
bool IsOurProgram(long pid) {
  auto name = ReadFileBytes("/proc/" + std::to_string(pid) + "/comm", 64);
  if (!name) return false;
  return std::string_view(*name).starts_with("mendle-launch");
}

}  // namespace

FolderLockAttempt LockFolder(const std::string& folder) {
  FolderLockAttempt attempt;
  const std::string path = JoinPath(folder, kLockFileName);
  // No O_TRUNC: a failed attempt must not wipe the owner's id. Not
  // blocking, so that a named pipe in its place cannot stall the start.
  constexpr int kFlags = O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK;
  int fd = ::open(path.c_str(), O_RDWR | O_CREAT | O_EXCL | kFlags, 0644);
  // Whoever else uses the folder must be able to open it to lock it,
  // whatever this user's umask.
  if (fd >= 0) ::fchmod(fd, 0644);
  if (fd < 0 && errno == EEXIST) fd = ::open(path.c_str(), O_RDWR | kFlags);
  // Another user's lock file, or one on a read-only mount: flock needs no
  // write access, only the owner's id cannot be left in it.
  bool readOnly = false;
  if (fd < 0 && (errno == EACCES || errno == EPERM || errno == EROFS)) {
    fd = ::open(path.c_str(), O_RDONLY | kFlags);
    readOnly = fd >= 0;
  }
  // The file is named: it, not the folder, is what the user can mend.
  if (fd < 0) {
    attempt.error = path + ": " + std::strerror(errno);
    return attempt;
  }
  struct stat st {};
  if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
    ::close(fd);
    attempt.error = path + " is no plain file";
    return attempt;
  }
  if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
    const int error = errno;
    ::close(fd);
    if (error == EWOULDBLOCK)
      attempt.heldByAnother = true;
    else
      attempt.error = path + ": " + std::strerror(error);
    return attempt;
  }
  const std::string pid = std::to_string(::getpid()) + "\n";
  if (!readOnly && ::ftruncate(fd, 0) == 0) {
    [[maybe_unused]] const ssize_t written = ::pwrite(fd, pid.data(), pid.size(), 0);
  }
  attempt.lock = std::make_unique<FlockFolderLock>(fd);
  return attempt;
}

bool CallFolderOwner(const std::string& folder) {
  auto bytes = ReadFileBytes(JoinPath(folder, kLockFileName), 32);
  if (!bytes) return false;
  char* end = nullptr;
  const long pid = std::strtol(bytes->c_str(), &end, 10);
  if (pid <= 1 || pid == ::getpid() || !IsOurProgram(pid)) return false;
  return ::kill(static_cast<pid_t>(pid), SIGUSR1) == 0;
}

}  // namespace platform
