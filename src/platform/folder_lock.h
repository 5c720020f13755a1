// SPDX-License-Identifier: MIT
#pragma once

#include <memory>
#include <string>

namespace platform {

// One running copy per settings folder: two copies writing the same files
// would erase each other's buttons at their ends. The lock belongs to the
// process, so it goes with it however it ends (a crash never blocks the
// next start).
class FolderLock {
 public:
  virtual ~FolderLock() = default;  // lets the folder go
};

struct FolderLockAttempt {
  // Set when this process now owns the folder.
  std::unique_ptr<FolderLock> lock;
  // Another running copy owns it.
  bool heldByAnother = false;
  // Neither: why no lock could be taken (the system's error text, with
  // the lock file it was about where the platform names one).
  std::string error;
};

FolderLockAttempt LockFolder(const std::string& folder);

// Asks the copy that owns folder to show itself (its Process raises
// onCalledByAnotherCopy). False when it could not be reached.
bool CallFolderOwner(const std::string& folder);

}  // namespace platform
