// SPDX-License-Identifier: MIT
// Which paths name nothing, told by one stat each, and never looked at on
// a file system that could keep the look-up waiting.
#include "platform/posix/missing_targets.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <string>
#include <vector>

#include "fake/temp_dir.h"

namespace {

using platform::posix::MayNotAnswer;
using platform::posix::MissingTargets;

std::string MountLine(int id, const std::string& point, const std::string& type) {
  return std::to_string(id) + " 1 0:" + std::to_string(id) + " / " + point +
         " rw,relatime shared:1 - " + type + " source rw\n";
}

TEST(MissingTargets, OnlyAPlainAbsenceIsMissing) {
  fake::TempDir dir;
  dir.Write("here.sh", "x");
  dir.MakeFolder("folder");
  ASSERT_EQ(::symlink(dir.file("nowhere").c_str(), dir.file("dangling").c_str()), 0);
  const std::string mounts = MountLine(20, "/", "ext4");
  struct Case {
    std::string path;
    bool missing;
  };
  const std::vector<Case> cases = {
      {dir.file("here.sh"), false},
      {dir.file("folder"), false},
      {dir.file("folder") + "/", false},
      {dir.file("gone.sh"), true},
      {dir.file("dangling"), true},             // a link whose target is gone
      {dir.file("here.sh") + "/inside", true},  // a file where a folder should be
      {dir.file("no-folder") + "/x.sh", true},
      {"", false},                      // an empty slot
      {"firefox", false},               // found by the opener on its path
      {"https://example.org/", false},  // a URL is no path
  };
  std::vector<std::string> paths;
  for (const Case& c : cases) paths.push_back(c.path);
  const std::vector<bool> missing = MissingTargets(paths, mounts);
  ASSERT_EQ(missing.size(), cases.size());
  for (std::size_t i = 0; i < cases.size(); ++i)
    EXPECT_EQ(missing[i], cases[i].missing) << cases[i].path;
}

TEST(MissingTargets, PathsOnFileSystemsThatMayNotAnswerAreNotLookedAt) {
  fake::TempDir dir;
  dir.MakeFolder("net");
  dir.MakeFolder("net/local");
  dir.MakeFolder("auto");
  dir.MakeFolder("with space");
  const std::string net = dir.file("net"), auto_ = dir.file("auto");
  std::string spaced = dir.file("with space");
  std::string escaped = spaced;
  escaped.replace(escaped.find(' '), 1, "\\040");
  const std::string mounts = MountLine(20, "/", "ext4") + MountLine(21, net, "nfs4") +
                             MountLine(22, net + "/local", "ext4") +
                             MountLine(23, auto_, "autofs") + MountLine(24, escaped, "fuse.sshfs") +
                             // A second mount over the same point hides the first.
                             MountLine(25, dir.file("auto") + "2", "autofs") +
                             MountLine(26, dir.file("auto") + "2", "ext4");
  const std::vector<std::string> paths = {
      net + "/gone.exe",          // on the nfs mount: counted present
      net + "/local/gone.exe",    // the longer, local mount holds it
      auto_ + "/stick/gone.exe",  // an automount point, not yet mounted
      spaced + "/gone.exe",       // a FUSE mount named with an escape
      dir.file("net2/gone.exe"),  // beside the nfs mount, not in it
      dir.file("auto2/gone.exe"),
  };
  EXPECT_EQ(MissingTargets(paths, mounts),
            (std::vector<bool>{false, true, false, false, true, true}));
}

TEST(MissingTargets, FileSystemTypesThatMayKeepALookUpWaiting) {
  for (const char* type : {"nfs", "nfs4", "cifs", "smb3", "autofs", "fuse", "fuse.sshfs",
                           "fuse.gvfsd-fuse", "9p", "ceph", "afs"})
    EXPECT_TRUE(MayNotAnswer(type)) << type;
  for (const char* type :
       {"ext4", "btrfs", "xfs", "vfat", "tmpfs", "overlay", "iso9660", "fusectl"})
    EXPECT_FALSE(MayNotAnswer(type)) << type;
}

TEST(MissingTargets, TheRealMountTableIsRead) {
  const std::optional<std::string> table = platform::posix::ReadMountInfo();
  ASSERT_TRUE(table);
  EXPECT_NE(table->find(" / "), std::string::npos);
}

}  // namespace
