// SPDX-License-Identifier: MIT
// The one-copy-per-folder lock, between copies in real processes.
#include "platform/folder_lock.h"

#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include "fake/temp_dir.h"

namespace platform {
namespace {

// What a copy in a child process finds: 0 it got the lock, 1 another has
// it, 2 the lock could not be taken at all.
int LockInChild(const std::string& folder, bool holdUntilKilled = false, int* readyFd = nullptr) {
  const pid_t child = ::fork();
  if (child == 0) {
    auto attempt = LockFolder(folder);
    const int code = attempt.lock ? 0 : attempt.heldByAnother ? 1 : 2;
    if (holdUntilKilled) {
      const char byte = static_cast<char>(code);
      [[maybe_unused]] const ssize_t put = ::write(readyFd[1], &byte, 1);
      for (;;) ::pause();
    }
    ::_exit(code);
  }
  if (holdUntilKilled) return child;
  int status = 0;
  ::waitpid(child, &status, 0);
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

TEST(FolderLockTest, OneOwnerAtATimeAndTheLockDiesWithItsHolder) {
  fake::TempDir dir;
  auto first = LockFolder(dir.path());
  ASSERT_TRUE(first.lock) << first.error;
  // A second copy in another process is refused, and so is a second
  // attempt in this one.
  EXPECT_EQ(LockInChild(dir.path()), 1);
  EXPECT_TRUE(LockFolder(dir.path()).heldByAnother);
  first.lock.reset();
  EXPECT_EQ(LockInChild(dir.path()), 0);

  // A holder killed without any clean-up leaves the folder free.
  int ready[2];
  ASSERT_EQ(::pipe(ready), 0);
  const pid_t holder = LockInChild(dir.path(), true, ready);
  char code = -1;
  ASSERT_EQ(::read(ready[0], &code, 1), 1);
  EXPECT_EQ(code, 0);
  EXPECT_TRUE(LockFolder(dir.path()).heldByAnother);
  ::kill(holder, SIGKILL);
  ::waitpid(holder, nullptr, 0);
  EXPECT_TRUE(LockFolder(dir.path()).lock);
  ::close(ready[0]);
  ::close(ready[1]);
}

// What a copy of another user finds, in a child that is that user: root
// gives itself up for nobody; anyone else stands for the other user by a
// lock file it may only read.
int LockAsOtherUser(const std::string& folder) {
  const pid_t child = ::fork();
  if (child == 0) {
    if (::geteuid() == 0 && (::setgid(65534) != 0 || ::setuid(65534) != 0)) ::_exit(3);
    auto attempt = LockFolder(folder);
    ::_exit(attempt.lock ? 0 : attempt.heldByAnother ? 1 : 2);
  }
  int status = 0;
  ::waitpid(child, &status, 0);
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// A folder two users share: the lock file is the first one's, and the
// second can only read it. flock needs no more, so one copy still runs.
TEST(FolderLockTest, ALockFileThatCanOnlyBeReadStillKeepsOneCopy) {
  fake::TempDir dir;
  ASSERT_EQ(::chmod(dir.path().c_str(), 0755), 0);
  const std::string lockFile = dir.path() + "/mendle-launch.lock";
  {
    // Made under a umask that would keep everyone else out.
    const mode_t before = ::umask(077);
    auto made = LockFolder(dir.path());
    ::umask(before);
    ASSERT_TRUE(made.lock) << made.error;
  }
  struct stat st {};
  ASSERT_EQ(::stat(lockFile.c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 0777, 0644u);
  if (::geteuid() != 0) {
    ASSERT_EQ(::chmod(lockFile.c_str(), 0444), 0);
  }

  auto first = LockFolder(dir.path());
  ASSERT_TRUE(first.lock) << first.error;
  EXPECT_EQ(LockAsOtherUser(dir.path()), 1);
  first.lock.reset();
  EXPECT_EQ(LockAsOtherUser(dir.path()), 0);
}

// Something that is no file where the lock file goes: no lock, and why.
TEST(FolderLockTest, ANamedPipeInPlaceOfTheLockFileGivesNoLock) {
  fake::TempDir dir;
  ASSERT_EQ(::mkfifo((dir.path() + "/mendle-launch.lock").c_str(), 0600), 0);
  auto attempt = LockFolder(dir.path());
  EXPECT_FALSE(attempt.lock);
  EXPECT_FALSE(attempt.heldByAnother);
  EXPECT_NE(attempt.error.find("no plain file"), std::string::npos) << attempt.error;
}

TEST(FolderLockTest, AFolderThatIsNotThereGivesTheReason) {
  fake::TempDir dir;
  auto attempt = LockFolder(dir.path() + "/missing");
  EXPECT_FALSE(attempt.lock);
  EXPECT_FALSE(attempt.heldByAnother);
  EXPECT_NE(attempt.error, "");
}

TEST(FolderLockTest, NoOwnerToCallWhenNoOtherCopyRuns) {
  fake::TempDir dir;
  EXPECT_FALSE(CallFolderOwner(dir.path()));
  // Our own id in the file: a copy never signals itself, and never a
  // process that is not one of ours (this test program is not).
  auto attempt = LockFolder(dir.path());
  ASSERT_TRUE(attempt.lock);
  EXPECT_FALSE(CallFolderOwner(dir.path()));
}

}  // namespace
}  // namespace platform
