// SPDX-License-Identifier: MIT
// Which paths name nothing, told by one stat each, and never looked at on
// a file system that could keep the look-up waiting.
#include "platform/posix/missing_targets.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <random>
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

// Randomised mount tables from fixed seeds: broken lines, stray escapes
// and dashes never crash the reader, a path on no listed mount is looked
// at, and every path gets its answer.
TEST(MissingTargets, BrokenMountTablesNeverCrashTheReader) {
  fake::TempDir dir;
  dir.Write("here", "x");
  const std::vector<std::string> paths = {dir.file("here"), dir.file("gone"), "", "relative"};
  const char pieces[][12] = {" ",    "-",      "\\",    "\\040", "\\7", "\n",       "/",  "nfs",
                             "ext4", "autofs", "fuse.", "0:1",   "rw",  "shared:1", "\t", "/tmp"};
  for (unsigned seed = 1; seed <= 300; ++seed) {
    std::mt19937 rng(seed);
    std::uniform_int_distribution<std::size_t> pick(0, std::size(pieces) - 1);
    std::uniform_int_distribution<int> count(0, 60);
    std::string table;
    for (int k = count(rng); k > 0; --k) table += pieces[pick(rng)];
    const std::vector<bool> missing = MissingTargets(paths, table);
    ASSERT_EQ(missing.size(), paths.size()) << seed;
    EXPECT_FALSE(missing[0]) << seed;
    EXPECT_FALSE(missing[2]) << seed;
    EXPECT_FALSE(missing[3]) << seed;
  }
}

TEST(MissingTargets, TheRealMountTableIsRead) {
  const std::optional<std::string> table = platform::posix::ReadMountInfo();
  ASSERT_TRUE(table);
  EXPECT_NE(table->find(" / "), std::string::npos);
}

}  // namespace
