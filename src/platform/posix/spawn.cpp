// SPDX-License-Identifier: MIT
#include "platform/posix/spawn.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdlib>

extern char** environ;

namespace platform::posix {

namespace {

// Runs in the forked children, where only async-signal-safe calls are
// allowed: everything they need is prepared before the fork.
[[noreturn]] void ReportAndExit(int reportFd, int error) {
  while (::write(reportFd, &error, sizeof error) < 0 && errno == EINTR) {
  }
  ::_exit(127);
}

void CloseFrom(int first, int keep) {
  // close_range is one call on Linux 5.9 and later; older kernels get the
  // loop over every possible descriptor.
  if (keep > first &&
      ::close_range(static_cast<unsigned>(first), static_cast<unsigned>(keep - 1), 0) != 0) {
    for (int fd = first; fd < keep; ++fd) ::close(fd);
  }
  if (::close_range(static_cast<unsigned>(keep + 1), ~0u, 0) != 0) {
    long max = ::sysconf(_SC_OPEN_MAX);
    if (max < 0 || max > 65536) max = 65536;
    for (int fd = keep + 1; fd < max; ++fd) ::close(fd);
  }
}

[[noreturn]] void RunGrandchild(int reportFd, const char* program, char* const* argv,
                                const char* folder) {
  // Dispositions first, then the mask: a signal that is pending now must
  // not run one of the launcher's handlers in here.
  struct sigaction byDefault {};
  byDefault.sa_handler = SIG_DFL;
  sigemptyset(&byDefault.sa_mask);
  for (int sig = 1; sig < NSIG; ++sig) ::sigaction(sig, &byDefault, nullptr);
  sigset_t none;
  sigemptyset(&none);
  ::sigprocmask(SIG_SETMASK, &none, nullptr);

  // Keep the report pipe above the standard streams before they are
  // replaced, then drop every other descriptor.
  int report = ::fcntl(reportFd, F_DUPFD_CLOEXEC, 3);
  if (report < 0) ReportAndExit(reportFd, errno);
  int null = ::open("/dev/null", O_RDWR);
  if (null < 0) ReportAndExit(report, errno);
  for (int fd = 0; fd <= 2; ++fd) {
    if (null != fd && ::dup2(null, fd) < 0) ReportAndExit(report, errno);
  }
  CloseFrom(3, report);

  if (folder != nullptr && ::chdir(folder) != 0) ReportAndExit(report, errno);
  ::execve(program, argv, environ);
  ReportAndExit(report, errno);
}

}  // namespace

SpawnResult SpawnDetached(const std::string& program, const std::vector<std::string>& argv,
                          const std::string& workingFolder) {
  if (program.empty() || argv.empty()) return {false, ENOENT};
  std::vector<char*> args;
  args.reserve(argv.size() + 1);
  for (const std::string& a : argv) args.push_back(const_cast<char*>(a.c_str()));
  args.push_back(nullptr);
  const char* folder = workingFolder.empty() ? nullptr : workingFolder.c_str();

  int pipeFds[2];
  if (::pipe2(pipeFds, O_CLOEXEC) != 0) return {false, errno};

  // With every signal blocked across the fork, no handler of ours can run
  // in a child before it has reset them.
  sigset_t all, old;
  sigfillset(&all);
  ::pthread_sigmask(SIG_SETMASK, &all, &old);
  pid_t child = ::fork();
  if (child == 0) {
    ::close(pipeFds[0]);
    if (::setsid() < 0) ReportAndExit(pipeFds[1], errno);
    // The second fork leaves the program without a parent of ours: the
    // middle child exits at once and is reaped below.
    pid_t grandchild = ::fork();
    if (grandchild < 0) ReportAndExit(pipeFds[1], errno);
    if (grandchild == 0) RunGrandchild(pipeFds[1], program.c_str(), args.data(), folder);
    ::_exit(0);
  }
  int forkError = errno;
  ::pthread_sigmask(SIG_SETMASK, &old, nullptr);
  ::close(pipeFds[1]);
  if (child < 0) {
    ::close(pipeFds[0]);
    return {false, forkError};
  }

  int status = 0;
  while (::waitpid(child, &status, 0) < 0 && errno == EINTR) {
  }
  // The pipe closes without a word when execve succeeds (close-on-exec);
  // a failing step writes its errno first.
  int error = 0;
  ssize_t got;
  while ((got = ::read(pipeFds[0], &error, sizeof error)) < 0 && errno == EINTR) {
  }
  ::close(pipeFds[0]);
  if (got == static_cast<ssize_t>(sizeof error)) return {false, error};
  if (got != 0) return {false, EIO};
  return {true, 0};
}

bool IsExecutableFile(const std::string& path) {
  struct stat st {};
  return !path.empty() && ::stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode) &&
         (st.st_mode & (S_IXUSR | S_IXGRP | S_IXOTH)) != 0 && ::access(path.c_str(), X_OK) == 0;
}

std::optional<std::string> FindProgram(const std::string& name) {
  if (name.empty()) return std::nullopt;
  if (name.find('/') != std::string::npos) {
    if (IsExecutableFile(name)) return name;
    return std::nullopt;
  }
  const char* env = std::getenv("PATH");
  std::string path = env != nullptr ? env : "/usr/local/bin:/usr/bin:/bin";
  std::size_t start = 0;
  while (start <= path.size()) {
    std::size_t end = path.find(':', start);
    if (end == std::string::npos) end = path.size();
    std::string folder = path.substr(start, end - start);
    // An empty entry means the current folder, as for execvp.
    std::string candidate = (folder.empty() ? std::string(".") : folder) + "/" + name;
    if (IsExecutableFile(candidate)) return candidate;
    start = end + 1;
  }
  return std::nullopt;
}

}  // namespace platform::posix
