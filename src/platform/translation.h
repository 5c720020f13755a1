// SPDX-License-Identifier: MIT
#pragma once

#include <string>

namespace platform {

// The languages the system's texts come in. Japanese is the source and the
// default; English is shown only where the user asks for it.
enum class Language { Japanese, English };

// What the environment asks for, on the rules of gettext: the message
// locale is LC_ALL, else LC_MESSAGES, else LANG; unset, C or POSIX means
// the default. Otherwise LANGUAGE, a list like "fr:en", is read first, and
// its first entry this system has (ja or en) decides; the message locale
// decides when it names none. English when that begins with "en". Null
// pointers stand for unset variables.
Language LanguageFromEnvironment(const char* language, const char* lcAll, const char* lcMessages,
                                 const char* lang);

// The user's language for this run, asked once: on Linux the environment
// as above, on Windows the user's interface language
// (GetUserDefaultUILanguage).
Language UserLanguage();

// The English form of a Japanese source text in the catalogue, or null
// when the catalogue has none.
const char* EnglishOf(const std::string& japanese);

// The text in the user's language: the source itself, or its English
// form from the catalogue (the source when the catalogue lacks it, which
// the catalogue's check does not let through).
std::string Tr(const char* japanese);
std::string Tr(const std::string& japanese);
// Tr, with %1 in the text replaced by argument.
std::string Tr(const char* japanese, const std::string& argument);

// Marks a source text for the catalogue where it is kept for later (a
// table); Tr translates it where it is shown.
#define TR_NOOP(text) text

}  // namespace platform
