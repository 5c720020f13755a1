// SPDX-License-Identifier: MIT
// The backend tests' main: every run gets a home of its own, so that what Qt
// writes there (the file dialog's QtProject.conf among others) never lands
// in the home of whoever runs the tests.
#include <cstdlib>
#include <string>

#include <gtest/gtest.h>

#include "fake/temp_dir.h"

int main(int argc, char** argv) {
  // The font cache stays where it was: a fresh one would be rebuilt by
  // every test process.
  const char* cache = std::getenv("XDG_CACHE_HOME");
  const char* home = std::getenv("HOME");
  if (cache == nullptr && home != nullptr)
    ::setenv("XDG_CACHE_HOME", (std::string(home) + "/.cache").c_str(), 1);

  const fake::TempDir testHome;
  ::setenv("HOME", testHome.path().c_str(), 1);
  ::setenv("XDG_CONFIG_HOME", testHome.file(".config").c_str(), 1);
  ::setenv("XDG_DATA_HOME", testHome.file(".local/share").c_str(), 1);

  // The default texts whatever the locale of the machine running them.
  for (const char* name : {"LANGUAGE", "LC_ALL", "LC_MESSAGES"}) ::unsetenv(name);
  ::setenv("LANG", "C.UTF-8", 1);

  ::testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}
