// SPDX-License-Identifier: MIT
// Writes never replace what is not a plain file of ours: a link chain that
// ends at a device, a named pipe, a socket or a folder, one that loops or
// goes on too long, is refused with a reason, and the thing at its end is
// left exactly as it was.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstring>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "platform/files.h"

namespace platform {
namespace {

namespace fs = std::filesystem;

class HostileTargetsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string pattern = ::testing::TempDir() + "mendle-hostile-XXXXXX";
    ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
    dir_ = pattern;
  }
  void TearDown() override {
    for (const auto& e : fs::recursive_directory_iterator(dir_))
      if (!e.is_symlink() && e.is_directory()) ::chmod(e.path().c_str(), 0700);
    fs::remove_all(dir_);
  }

 public:
  std::string Path(const std::string& name) const { return JoinPath(dir_, name); }

 protected:
  // Whatever in the folder is no plain file or link of ours: temporaries
  // left behind show here.
  std::vector<std::string> Temporaries() const {
    std::vector<std::string> found;
    for (const auto& e : fs::recursive_directory_iterator(dir_))
      if (e.path().filename().string().find(".tmp-") != std::string::npos)
        found.push_back(e.path().string());
    return found;
  }
  std::string dir_;
};

struct Identity {
  mode_t mode;
  dev_t rdev;
  ino_t inode;
  bool operator==(const Identity&) const = default;
};

std::optional<Identity> IdentityOf(const std::string& path) {
  struct stat st {};
  if (::lstat(path.c_str(), &st) != 0) return std::nullopt;
  return Identity{st.st_mode, st.st_rdev, st.st_ino};
}

// A bound socket at path; its descriptor stays open for the test.
int BindSocket(const std::string& path) {
  const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
  sockaddr_un address{};
  address.sun_family = AF_UNIX;
  std::strncpy(address.sun_path, path.c_str(), sizeof address.sun_path - 1);
  if (::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0) return -1;
  return fd;
}

TEST_F(HostileTargetsTest, NothingButAPlainFileIsReplaced) {
  const bool root = ::geteuid() == 0;
  struct Case {
    const char* what;
    // Makes the thing in the way and the name written; gives the path of
    // the thing that must stay untouched.
    std::function<std::string(HostileTargetsTest&)> make;
    const char* reason;  // part of the error the user reads
    bool needsRoot = false;
  };
  std::vector<Case> cases = {
      {"a link to a character device",
       [](HostileTargetsTest& t) {
         // The system's /dev/zero, made again in our own folder.
         EXPECT_EQ(::mknod(t.Path("zero").c_str(), S_IFCHR | 0666, ::makedev(1, 5)), 0);
         fs::create_symlink(t.Path("zero"), t.Path("ralo.ini"));
         return t.Path("zero");
       },
       "is a character device", true},
      {"a link to a named pipe",
       [](HostileTargetsTest& t) {
         EXPECT_EQ(::mkfifo(t.Path("pipe").c_str(), 0600), 0);
         fs::create_symlink("pipe", t.Path("ralo.ini"));
         return t.Path("pipe");
       },
       "is a named pipe"},
      {"a named pipe under the name itself",
       [](HostileTargetsTest& t) {
         EXPECT_EQ(::mkfifo(t.Path("ralo.ini").c_str(), 0600), 0);
         return t.Path("ralo.ini");
       },
       "is a named pipe"},
      {"a link to a socket",
       [](HostileTargetsTest& t) {
         EXPECT_GE(BindSocket(t.Path("sock")), 0);
         fs::create_symlink("sock", t.Path("ralo.ini"));
         return t.Path("sock");
       },
       "is a socket"},
      {"a link to a folder",
       [](HostileTargetsTest& t) {
         fs::create_directory(t.Path("folder"));
         fs::create_symlink("folder", t.Path("ralo.ini"));
         return t.Path("folder");
       },
       "is a folder"},
      {"a link loop",
       [](HostileTargetsTest& t) {
         fs::create_symlink("other.ini", t.Path("ralo.ini"));
         fs::create_symlink("ralo.ini", t.Path("other.ini"));
         return t.Path("other.ini");
       },
       "loops"},
      {"a chain one link too long",
       [](HostileTargetsTest& t) {
         EXPECT_TRUE(WriteFileAtomically(t.Path("end.ini"), "kept"));
         std::string next = "end.ini";
         for (int i = 0; i < kMaxLinkHops; ++i) {
           const std::string name = "hop" + std::to_string(i);
           fs::create_symlink(next, t.Path(name));
           next = name;
         }
         fs::create_symlink(next, t.Path("ralo.ini"));
         return t.Path("end.ini");
       },
       "over 40 links long"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    if (c.needsRoot && !root) continue;  // mknod needs root
    TearDown();
    SetUp();
    const std::string untouched = c.make(*this);
    const auto before = IdentityOf(untouched);
    const auto linkBefore = IdentityOf(Path("ralo.ini"));
    const FileResult written = WriteFileAtomically(Path("ralo.ini"), "16 bytes of ini\n");
    EXPECT_FALSE(written);
    EXPECT_NE(written.error.find(c.reason), std::string::npos) << written.error;
    EXPECT_EQ(IdentityOf(untouched), before);
    EXPECT_EQ(IdentityOf(Path("ralo.ini")), linkBefore);
    EXPECT_EQ(Temporaries(), std::vector<std::string>{});
  }
}

// Links a user sets up work as before: a chain as long as allowed, and a
// link to a file not made yet.
TEST_F(HostileTargetsTest, ChainsUpToTheLimitAndDanglingLinksAreWrittenThrough) {
  ASSERT_TRUE(WriteFileAtomically(Path("end.ini"), "old"));
  std::string next = "end.ini";
  for (int i = 0; i < kMaxLinkHops; ++i) {
    const std::string name = i + 1 == kMaxLinkHops ? "ralo.ini" : "hop" + std::to_string(i);
    fs::create_symlink(next, Path(name));
    next = name;
  }
  EXPECT_EQ(FindWriteTarget(Path("ralo.ini")).path, Path("end.ini"));
  ASSERT_TRUE(WriteFileAtomically(Path("ralo.ini"), "new"));
  EXPECT_EQ(ReadFileBytes(Path("end.ini")), "new");
  EXPECT_TRUE(fs::is_symlink(Path("ralo.ini")));

  fs::create_directory(Path("dotfiles"));
  fs::create_symlink("dotfiles/setting.ini", Path("setting.ini"));
  ASSERT_TRUE(WriteFileAtomically(Path("setting.ini"), "made"));
  EXPECT_EQ(ReadFileBytes(Path("dotfiles/setting.ini")), "made");
  // Dangling into a folder that is not there: nothing is made.
  fs::create_symlink("missing/0.bmp", Path("0.bmp"));
  EXPECT_EQ(WriteFileAtomically(Path("0.bmp"), "x").error, "No such file or directory");
  EXPECT_FALSE(fs::exists(Path("missing")));
}

// A link into a folder the user cannot write: the write fails there and the
// file it leads to keeps its bytes. Root writes through mode bits, so then
// the write is made by a child that has given root up.
TEST_F(HostileTargetsTest, ALinkIntoAReadOnlyFolderFailsAndKeepsTheFile) {
  fs::create_directory(Path("locked"));
  ASSERT_TRUE(WriteFileAtomically(Path("locked/ralo.ini"), "kept"));
  fs::create_symlink("locked/ralo.ini", Path("ralo.ini"));
  ASSERT_EQ(::chmod(Path("locked").c_str(), 0555), 0);
  ASSERT_EQ(::chmod(Path("locked/ralo.ini").c_str(), 0644), 0);
  ASSERT_EQ(::chmod(dir_.c_str(), 0755), 0);
  auto attempt = [this] { return WriteFileAtomically(Path("ralo.ini"), "new"); };
  if (::geteuid() != 0) {
    const FileResult written = attempt();
    EXPECT_EQ(written.error, "Permission denied");
  } else {
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      if (::setgid(65534) != 0 || ::setuid(65534) != 0) ::_exit(2);
      ::_exit(attempt().error == "Permission denied" ? 0 : 1);
    }
    int status = 0;
    ::waitpid(child, &status, 0);
    EXPECT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0);
  }
  EXPECT_EQ(ReadFileBytes(Path("locked/ralo.ini")), "kept");
  EXPECT_EQ(Temporaries(), std::vector<std::string>{});
}

}  // namespace
}  // namespace platform
