// SPDX-License-Identifier: MIT
// The logic's tests read the default Japanese texts whatever the locale of
// the machine running them: the environment is pinned before any test asks
// for the user's language (the Windows build's through wine-run).
#include <cstdlib>

#include <gtest/gtest.h>

#include "platform/translation.h"

namespace {

#if !defined(_WIN32)
const bool kPinned = [] {
  for (const char* name : {"LANGUAGE", "LC_ALL", "LC_MESSAGES"}) ::unsetenv(name);
  ::setenv("LANG", "C.UTF-8", 1);
  return true;
}();
#endif

TEST(DefaultLanguageTest, TheTestsReadTheSourceTexts) {
  ASSERT_EQ(platform::UserLanguage(), platform::Language::Japanese);
  EXPECT_EQ(platform::Tr("終了"), "終了");
  EXPECT_EQ(platform::Tr("グループ%1", "2"), "グループ2");
}

}  // namespace
