// SPDX-License-Identifier: MIT
#include "platform/translation.h"

#include <algorithm>
#include <cstring>
#include <iterator>
#include <string_view>

#include "platform/translation_table.h"

namespace platform {

namespace {

bool StartsWith(std::string_view text, std::string_view start) {
  return text.substr(0, start.size()) == start;
}

// "en", "en_GB.UTF-8", "en@quot"; not "eng" nor "enx".
bool IsLanguage(std::string_view entry, std::string_view code) {
  if (!StartsWith(entry, code)) return false;
  if (entry.size() == code.size()) return true;
  const char next = entry[code.size()];
  return next == '_' || next == '.' || next == '@' || next == '-';
}

std::string_view Set(const char* value) {
  return value ? std::string_view(value) : std::string_view();
}

}  // namespace

Language LanguageFromEnvironment(const char* language, const char* lcAll, const char* lcMessages,
                                 const char* lang) {
  std::string_view locale = Set(lcAll);
  if (locale.empty()) locale = Set(lcMessages);
  if (locale.empty()) locale = Set(lang);
  if (locale.empty() || locale == "C" || locale == "POSIX" || StartsWith(locale, "C.")) {
    return Language::Japanese;
  }
  std::string_view list = Set(language);
  while (!list.empty()) {
    const std::size_t colon = list.find(':');
    const std::string_view entry = list.substr(0, colon);
    if (IsLanguage(entry, "en")) return Language::English;
    if (IsLanguage(entry, "ja")) return Language::Japanese;
    list = colon == std::string_view::npos ? std::string_view() : list.substr(colon + 1);
  }
  return IsLanguage(locale, "en") ? Language::English : Language::Japanese;
}

const char* EnglishOf(const std::string& japanese) {
  const auto* begin = std::begin(kEnglishTexts);
  const auto* end = std::end(kEnglishTexts);
  const auto* found =
      std::lower_bound(begin, end, japanese, [](const TextPair& pair, const std::string& key) {
        return std::strcmp(pair.source, key.c_str()) < 0;
      });
  if (found == end || japanese != found->source) return nullptr;
  return found->english;
}

std::string Tr(const std::string& japanese) {
  if (UserLanguage() != Language::English) return japanese;
  const char* english = EnglishOf(japanese);
  return english ? english : japanese;
}

std::string Tr(const char* japanese) {
  return Tr(std::string(japanese));
}

std::string Tr(const char* japanese, const std::string& argument) {
  std::string text = Tr(japanese);
  const std::size_t at = text.find("%1");
  if (at != std::string::npos) text.replace(at, 2, argument);
  return text;
}

}  // namespace platform
