// SPDX-License-Identifier: MIT
// Where the launcher finds what it ships and keeps what it writes: beside
// the program, or in an installed layout.
#include "platform/app_folders.h"

#include <sys/stat.h>
#include <cstdlib>

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "fake/temp_dir.h"

namespace {

// Sets or clears an environment variable for one test and puts it back.
class ScopedEnv {
 public:
  // The old value is copied into a string before setenv runs, because the pointer from getenv may
  // stop being valid once the environment changes. The name is kept as a bare pointer, so it must
  // outlive the object; the tests pass literals.
  ScopedEnv(const char* name, const char* value) : name_(name) {
    if (const char* old = std::getenv(name)) old_ = old;
    if (value)
      setenv(name, value, 1);
    else
      unsetenv(name);
  }
  // A variable that was unset before is unset again rather than left as an empty string, since the
  // two are different states for getenv.
  ~ScopedEnv() {
    if (old_)
      setenv(name_, old_->c_str(), 1);
    else
      unsetenv(name_);
  }

 private:
  const char* name_;
  std::optional<std::string> old_;
};

struct Layout {
  const char* name;
  std::vector<std::string> files;  // made in the temporary folder
  std::string program;             // the program's folder, inside it
  std::string data;                // the data folder expected
  // True expects the settings in config/mendle-launch under the temporary folder, false expects
  // them in the program's own folder.
  bool settingsInUserFolder;
};

TEST(AppFoldersTest, DataBesideTheProgramOrInstalledUnderShare) {
  const std::vector<Layout> layouts = {
      {"build folder", {"app/noroi.wav", "app/skins/a.skin"}, "app", "app", false},
      {"only the skins beside it", {"app/skins/a.skin"}, "app", "app", false},
      {"installed",
       {"usr/bin/x", "usr/share/mendle-launch/noroi.wav"},
       "usr/bin",
       "usr/share/mendle-launch",
       true},
      {"installed, only skins",
       {"usr/bin/x", "usr/share/mendle-launch/skins/a.skin"},
       "usr/bin",
       "usr/share/mendle-launch",
       true},
      // Data beside the program wins over an installed copy's.
      {"portable copy in a bin folder",
       {"opt/bin/noroi.wav", "opt/share/mendle-launch/noroi.wav"},
       "opt/bin",
       "opt/bin",
       false},
      // share/ is only looked at beside a bin folder, and only when it holds data.
      {"not a bin folder", {"tools/x", "share/mendle-launch/noroi.wav"}, "tools", "tools", false},
      {"empty share folder",
       {"usr/bin/x", "usr/share/mendle-launch/README"},
       "usr/bin",
       "usr/bin",
       false},
      {"nothing anywhere", {"usr/bin/x"}, "usr/bin", "usr/bin", false},
  };
  for (const Layout& layout : layouts) {
    SCOPED_TRACE(layout.name);
    fake::TempDir dir;
    for (const std::string& file : layout.files) ASSERT_TRUE(dir.Write(file, "x"));
    // Points the user folder into the temporary one, so the real settings stay untouched. It is
    // declared after dir, so the variable is put back before dir is destroyed.
    const ScopedEnv config("XDG_CONFIG_HOME", dir.file("config").c_str());

    const platform::AppFolders folders = platform::ChooseAppFolders(dir.file(layout.program));
    // For "installed", the program in usr/bin has no data beside it, so the sibling
    // usr/share/mendle-launch is chosen. With only a README there, the answer falls back to
    // usr/bin.
    EXPECT_EQ(folders.data, dir.file(layout.data));
    EXPECT_EQ(folders.settings, layout.settingsInUserFolder ? dir.file("config/mendle-launch")
                                                            : dir.file(layout.program));
    // Choosing the folders also creates the user's settings folder, but only for an installed
    // layout; a portable copy must leave no trace there.
    EXPECT_EQ(dir.Exists("config/mendle-launch"), layout.settingsInUserFolder);
  }
}

TEST(AppFoldersTest, InstalledCopyMakesItsPrivateSettingsFolder) {
  fake::TempDir dir;
  ASSERT_TRUE(dir.Write("usr/share/mendle-launch/noroi.wav", "x"));
  ASSERT_TRUE(dir.MakeFolder("usr/bin"));
  ASSERT_TRUE(dir.MakeFolder("home"));
  // With XDG_CONFIG_HOME unset the path comes from HOME, whose .config does not exist yet, so the
  // missing parent has to be made as well.
  const ScopedEnv config("XDG_CONFIG_HOME", nullptr);
  const ScopedEnv home("HOME", dir.file("home").c_str());

  const platform::AppFolders folders = platform::ChooseAppFolders(dir.file("usr/bin"));
  EXPECT_EQ(folders.settings, dir.file("home/.config/mendle-launch"));
  struct stat st {};
  ASSERT_EQ(stat(folders.settings.c_str(), &st), 0);
  EXPECT_TRUE(S_ISDIR(st.st_mode));
  // The mask drops the file type bits and leaves the permissions: 0700 lets only the owner in.
  EXPECT_EQ(st.st_mode & 0777, 0700u);
}

TEST(AppFoldersTest, UserSettingsFolderFollowsXdgThenHome) {
  struct Case {
    const char* config;
    const char* home;
    std::string expected;
  };
  const std::vector<Case> cases = {
      {"/cfg", "/home/u", "/cfg/mendle-launch"},
      {"/cfg/", "/home/u", "/cfg/mendle-launch"},
      {nullptr, "/home/u", "/home/u/.config/mendle-launch"},
      {"", "/home/u", "/home/u/.config/mendle-launch"},
      // A relative XDG_CONFIG_HOME is to be ignored.
      {"cfg", "/home/u", "/home/u/.config/mendle-launch"},
      {nullptr, nullptr, ""},
      {nullptr, "relative", ""},
  };
  for (const Case& c : cases) {
    // A null pointer cannot be turned into a std::string, so unset variables get a readable label
    // in the trace.
    SCOPED_TRACE(std::string(c.config ? c.config : "(unset)") + " " +
                 (c.home ? c.home : "(unset)"));
    const ScopedEnv config("XDG_CONFIG_HOME", c.config);
    const ScopedEnv home("HOME", c.home);
    EXPECT_EQ(platform::UserSettingsFolder(), c.expected);
  }
}

}  // namespace
