// SPDX-License-Identifier: MIT
// The one-copy-per-folder lock, between copies in real processes.
#include "platform/folder_lock.h"

#include <gtest/gtest.h>

#include "child_process.h"
#include "fake/temp_dir.h"

namespace platform {
namespace {

using win32::testing::ChildProcess;

// What a copy in another process finds: 0 it got the lock, 1 another has
// it, 2 the lock could not be taken at all.
int LockInAnotherProcess(const std::string& folder) {
  ChildProcess copy(MENDLE_HOLD_FOLDER_LOCK, {folder});
  return copy.Wait();
}

TEST(Win32FolderLock, OneOwnerAtATimeAndTheLockDiesWithItsHolder) {
  fake::TempDir dir;
  auto first = LockFolder(dir.path());
  ASSERT_TRUE(first.lock) << first.error;
  // A second copy in another process is refused, and so is a second
  // attempt in this one.
  EXPECT_EQ(LockInAnotherProcess(dir.path()), 1);
  EXPECT_TRUE(LockFolder(dir.path()).heldByAnother);
  first.lock.reset();
  EXPECT_EQ(LockInAnotherProcess(dir.path()), 0);

  // A holder killed without any clean-up leaves the folder free.
  ChildProcess holder(MENDLE_HOLD_FOLDER_LOCK, {dir.path(), "hold"});
  ASSERT_TRUE(win32::testing::WaitForFile(dir.file("held")));
  EXPECT_TRUE(LockFolder(dir.path()).heldByAnother);
  holder.Kill();
  EXPECT_TRUE(LockFolder(dir.path()).lock);
}

TEST(Win32FolderLock, AFolderThatIsNotThereGivesTheReason) {
  fake::TempDir dir;
  auto attempt = LockFolder(dir.file("missing"));
  EXPECT_FALSE(attempt.lock);
  EXPECT_FALSE(attempt.heldByAnother);
  EXPECT_NE(attempt.error, "");
}

TEST(Win32FolderLock, NoOwnerToCallWhenNoOtherCopyRuns) {
  fake::TempDir dir;
  EXPECT_FALSE(CallFolderOwner(dir.path()));
  // Our own id in the file: a copy never calls itself, and never a
  // process that is not one of ours.
  auto attempt = LockFolder(dir.path());
  ASSERT_TRUE(attempt.lock);
  EXPECT_FALSE(CallFolderOwner(dir.path()));
  attempt.lock.reset();
  ChildProcess other(MENDLE_HOLD_FOLDER_LOCK, {dir.path(), "hold"});
  ASSERT_TRUE(win32::testing::WaitForFile(dir.file("held")));
  EXPECT_FALSE(CallFolderOwner(dir.path()));
}

}  // namespace
}  // namespace platform
