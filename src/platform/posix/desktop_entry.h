// SPDX-License-Identifier: MIT
#pragma once

#include <map>
#include <optional>
#include <string>
#include <vector>

namespace platform::posix {

// The [Desktop Entry] group of a freedesktop.org desktop entry file.
class DesktopEntry {
 public:
  // Nothing when the file cannot be read or has no [Desktop Entry] group.
  static std::optional<DesktopEntry> Load(const std::string& path);
  static std::optional<DesktopEntry> Parse(const std::string& text, const std::string& path);

  const std::string& Path() const { return path_; }

  // The raw value of a key, as written in the file.
  std::optional<std::string> Raw(const std::string& key) const;
  // The value of a string key with its escapes (\s \n \t \r \\) resolved.
  std::string String(const std::string& key) const;
  // A localestring key in the language of the messages locale (LC_ALL,
  // LC_MESSAGES, LANG), falling back to the untranslated value.
  std::string LocaleString(const std::string& key, const std::string& locale) const;
  bool Boolean(const std::string& key) const;

 private:
  std::string path_;
  std::map<std::string, std::string> values_;
};

// The locale the desktop's messages are in, for LocaleString.
std::string MessagesLocale();

// Resolves the escapes of a string value.
std::string UnescapeString(const std::string& value);

// The argument vectors an Exec value asks for when it is launched with
// files: one vector, or one per file when it takes a single file (%f, %u)
// and several are given. Nothing when the value is malformed (an unclosed
// quote) or leaves no program to run.
std::optional<std::vector<std::vector<std::string>>> ExpandExec(
    const DesktopEntry& entry, const std::vector<std::string>& files, const std::string& locale);

}  // namespace platform::posix
