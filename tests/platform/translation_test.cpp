// SPDX-License-Identifier: MIT
// Which language the environment asks for, and the catalogue's lookup.
#include "platform/translation.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using platform::Language;

struct Case {
  const char* language;
  const char* lcAll;
  const char* lcMessages;
  const char* lang;
  Language expected;
};

TEST(TranslationTest, TheMessageLocaleAndLanguageChoose) {
  const Language ja = Language::Japanese;
  const Language en = Language::English;
  const Case cases[] = {
      {nullptr, nullptr, nullptr, nullptr, ja},
      {nullptr, nullptr, nullptr, "ja_JP.UTF-8", ja},
      {nullptr, nullptr, nullptr, "en_US.UTF-8", en},
      {nullptr, nullptr, nullptr, "en_GB", en},
      {nullptr, nullptr, nullptr, "en", en},
      {nullptr, nullptr, nullptr, "en@shaw", en},
      // C and POSIX are the default, whatever LANGUAGE says (as gettext).
      {nullptr, nullptr, nullptr, "C", ja},
      {nullptr, nullptr, nullptr, "C.UTF-8", ja},
      {nullptr, nullptr, nullptr, "POSIX", ja},
      {"en", nullptr, nullptr, "C.UTF-8", ja},
      {"en", nullptr, nullptr, nullptr, ja},
      // Other languages keep the Japanese.
      {nullptr, nullptr, nullptr, "de_DE.UTF-8", ja},
      {nullptr, nullptr, nullptr, "eo", ja},
      {nullptr, nullptr, nullptr, "enx_XX", ja},
      // LC_ALL over LC_MESSAGES over LANG; an empty one counts as unset.
      {nullptr, "ja_JP.UTF-8", "en_US.UTF-8", "en_US.UTF-8", ja},
      {nullptr, nullptr, "en_US.UTF-8", "ja_JP.UTF-8", en},
      {nullptr, "", "", "en_US.UTF-8", en},
      {nullptr, nullptr, "C", "en_US.UTF-8", ja},
      // LANGUAGE's first entry this system has decides.
      {"en:ja", nullptr, nullptr, "ja_JP.UTF-8", en},
      {"ja:en", nullptr, nullptr, "en_US.UTF-8", ja},
      {"fr:en_GB:ja", nullptr, nullptr, "fr_FR.UTF-8", en},
      {"fr", nullptr, nullptr, "en_US.UTF-8", en},
      {"fr", nullptr, nullptr, "fr_FR.UTF-8", ja},
      {"", nullptr, nullptr, "en_US.UTF-8", en},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string("LANGUAGE=") + (c.language ? c.language : "-") + " LC_ALL=" +
                 (c.lcAll ? c.lcAll : "-") + " LC_MESSAGES=" + (c.lcMessages ? c.lcMessages : "-") +
                 " LANG=" + (c.lang ? c.lang : "-"));
    EXPECT_EQ(platform::LanguageFromEnvironment(c.language, c.lcAll, c.lcMessages, c.lang),
              c.expected);
  }
}

TEST(TranslationTest, TheCatalogueHoldsTheEnglishForms) {
  EXPECT_STREQ(platform::EnglishOf("終了"), "Quit");
  EXPECT_STREQ(platform::EnglishOf("グループ%1表示中"), "Group %1 (shown)");
  // Multi-line sources, with their line breaks.
  EXPECT_STREQ(platform::EnglishOf("ショートカット %1 を使えませんでした。\n"
                                   "ショートカットなしで動き続けます。"),
               "The shortcut %1 could not be used.\nMendle Launch runs on without it.");
  EXPECT_EQ(platform::EnglishOf("終"), nullptr);
  EXPECT_EQ(platform::EnglishOf("終了 "), nullptr);
  EXPECT_EQ(platform::EnglishOf(""), nullptr);
}

}  // namespace
