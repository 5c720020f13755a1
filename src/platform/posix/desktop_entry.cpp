// SPDX-License-Identifier: MIT
#include "platform/posix/desktop_entry.h"

#include <cstdlib>

#include "platform/files.h"

namespace platform::posix {

namespace {

std::string Trim(const std::string& s) {
  std::size_t b = s.find_first_not_of(" \t\r");
  if (b == std::string::npos) return {};
  std::size_t e = s.find_last_not_of(" \t\r");
  return s.substr(b, e - b + 1);
}

// One argument of an Exec line: literal text and field codes in order.
struct Piece {
  bool isCode = false;
  char code = 0;
  std::string text;
};
using Arg = std::vector<Piece>;

void AddText(Arg& arg, char c) {
  if (arg.empty() || arg.back().isCode) arg.push_back({});
  arg.back().text += c;
}

// Splits an Exec value (string escapes already resolved) into arguments.
// Double quotes group, with \" \` \$ \\ escaped inside them; unquoted
// backslashes and single quotes are accepted as a shell would read them,
// since many installed entries rely on that.
std::optional<std::vector<Arg>> SplitExec(const std::string& exec) {
  std::vector<Arg> args;
  Arg current;
  bool inArg = false;
  std::size_t i = 0;
  auto percent = [&](Arg& arg) {
    // exec[i] is '%'.
    if (i + 1 >= exec.size()) {
      ++i;  // a lone trailing '%' is dropped like an unknown code
      return;
    }
    char code = exec[i + 1];
    if (code == '%') {
      AddText(arg, '%');
    } else {
      arg.push_back({true, code, {}});
    }
    i += 2;
  };
  while (i < exec.size()) {
    char c = exec[i];
    if (c == ' ' || c == '\t' || c == '\n') {
      if (inArg) args.push_back(std::move(current));
      current.clear();
      inArg = false;
      ++i;
    } else if (c == '"') {
      inArg = true;
      ++i;
      bool closed = false;
      while (i < exec.size()) {
        char q = exec[i];
        if (q == '"') {
          closed = true;
          ++i;
          break;
        }
        if (q == '\\' && i + 1 < exec.size() &&
            std::string_view("\"`$\\").find(exec[i + 1]) != std::string_view::npos) {
          AddText(current, exec[i + 1]);
          i += 2;
        } else if (q == '%') {
          percent(current);
        } else {
          AddText(current, q);
          ++i;
        }
      }
      if (!closed) return std::nullopt;
      // An empty quoted argument is still an argument.
      if (current.empty()) current.push_back({});
    } else if (c == '\'') {
      inArg = true;
      std::size_t end = exec.find('\'', i + 1);
      if (end == std::string::npos) return std::nullopt;
      for (std::size_t k = i + 1; k < end; ++k) AddText(current, exec[k]);
      if (current.empty()) current.push_back({});
      i = end + 1;
    } else if (c == '\\' && i + 1 < exec.size()) {
      inArg = true;
      AddText(current, exec[i + 1]);
      i += 2;
    } else if (c == '%') {
      inArg = true;
      percent(current);
    } else {
      inArg = true;
      AddText(current, c);
      ++i;
    }
  }
  if (inArg) args.push_back(std::move(current));
  return args;
}

}  // namespace

std::string UnescapeString(const std::string& value) {
  std::string out;
  out.reserve(value.size());
  for (std::size_t i = 0; i < value.size(); ++i) {
    char c = value[i];
    if (c != '\\' || i + 1 >= value.size()) {
      out += c;
      continue;
    }
    char n = value[++i];
    switch (n) {
      case 's':
        out += ' ';
        break;
      case 'n':
        out += '\n';
        break;
      case 't':
        out += '\t';
        break;
      case 'r':
        out += '\r';
        break;
      case '\\':
        out += '\\';
        break;
      default:
        // Not a string escape: it belongs to the key's own syntax (the
        // quoting of Exec), so it stays.
        out += '\\';
        out += n;
        break;
    }
  }
  return out;
}

std::optional<DesktopEntry> DesktopEntry::Load(const std::string& path) {
  // Desktop entries are small; anything huge is not one.
  std::optional<std::string> bytes = ReadFileBytes(path, 1u << 20);
  if (!bytes) return std::nullopt;
  return Parse(*bytes, path);
}

std::optional<DesktopEntry> DesktopEntry::Parse(const std::string& text, const std::string& path) {
  DesktopEntry entry;
  entry.path_ = path;
  bool inGroup = false;
  bool found = false;
  std::size_t start = 0;
  while (start < text.size()) {
    std::size_t end = text.find('\n', start);
    if (end == std::string::npos) end = text.size();
    std::string line = Trim(text.substr(start, end - start));
    start = end + 1;
    if (line.empty() || line[0] == '#') continue;
    if (line[0] == '[') {
      // Only the first group named Desktop Entry counts; actions and
      // other groups follow it.
      if (found && inGroup) break;
      inGroup = line == "[Desktop Entry]";
      found = found || inGroup;
      continue;
    }
    if (!inGroup) continue;
    std::size_t eq = line.find('=');
    if (eq == std::string::npos) continue;
    std::string key = Trim(line.substr(0, eq));
    std::string value = Trim(line.substr(eq + 1));
    // The first occurrence of a key wins.
    entry.values_.emplace(key, value);
  }
  if (!found) return std::nullopt;
  return entry;
}

std::optional<std::string> DesktopEntry::Raw(const std::string& key) const {
  auto it = values_.find(key);
  if (it == values_.end()) return std::nullopt;
  return it->second;
}

std::string DesktopEntry::String(const std::string& key) const {
  std::optional<std::string> raw = Raw(key);
  return raw ? UnescapeString(*raw) : std::string();
}

std::string DesktopEntry::LocaleString(const std::string& key, const std::string& locale) const {
  // lang_COUNTRY.ENCODING@MODIFIER: try lang_COUNTRY@MODIFIER,
  // lang_COUNTRY, lang@MODIFIER, lang, then the plain key.
  std::string loc = locale;
  std::string modifier;
  if (std::size_t at = loc.find('@'); at != std::string::npos) {
    modifier = loc.substr(at + 1);
    loc.erase(at);
  }
  if (std::size_t dot = loc.find('.'); dot != std::string::npos) loc.erase(dot);
  std::string lang = loc;
  std::string country;
  if (std::size_t us = loc.find('_'); us != std::string::npos) {
    lang = loc.substr(0, us);
    country = loc.substr(us + 1);
  }
  std::vector<std::string> tries;
  if (!lang.empty() && lang != "C" && lang != "POSIX") {
    if (!country.empty() && !modifier.empty())
      tries.push_back(lang + "_" + country + "@" + modifier);
    if (!country.empty()) tries.push_back(lang + "_" + country);
    if (!modifier.empty()) tries.push_back(lang + "@" + modifier);
    tries.push_back(lang);
  }
  for (const std::string& t : tries) {
    if (std::optional<std::string> v = Raw(key + "[" + t + "]")) return UnescapeString(*v);
  }
  return String(key);
}

bool DesktopEntry::Boolean(const std::string& key) const {
  std::optional<std::string> raw = Raw(key);
  return raw && (*raw == "true" || *raw == "1");
}

std::string MessagesLocale() {
  for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
    const char* v = std::getenv(name);
    if (v != nullptr && *v != '\0') return v;
  }
  return "C";
}

std::optional<std::vector<std::vector<std::string>>> ExpandExec(
    const DesktopEntry& entry, const std::vector<std::string>& files, const std::string& locale) {
  std::optional<std::vector<Arg>> args = SplitExec(entry.String("Exec"));
  if (!args) return std::nullopt;

  bool takesOne = false;
  for (const Arg& arg : *args)
    for (const Piece& p : arg)
      if (p.isCode && (p.code == 'f' || p.code == 'u')) takesOne = true;
  // A program that takes one file at a time is started once per file.
  std::size_t runs = takesOne && files.size() > 1 ? files.size() : 1;

  std::string icon = entry.String("Icon");
  std::string name = entry.LocaleString("Name", locale);
  std::vector<std::vector<std::string>> result;
  for (std::size_t run = 0; run < runs; ++run) {
    std::vector<std::string> argv;
    for (const Arg& arg : *args) {
      bool standalone = arg.size() == 1 && arg[0].isCode;
      if (standalone) {
        switch (arg[0].code) {
          case 'f':
          case 'u':
            if (run < files.size()) argv.push_back(files[run]);
            break;
          case 'F':
          case 'U':
            argv.insert(argv.end(), files.begin(), files.end());
            break;
          case 'i':
            if (!icon.empty()) {
              argv.push_back("--icon");
              argv.push_back(icon);
            }
            break;
          case 'c':
            argv.push_back(name);
            break;
          case 'k':
            argv.push_back(entry.Path());
            break;
          default:
            break;  // deprecated and unknown codes are removed
        }
        continue;
      }
      // Codes inside a longer argument expand in place; those that stand
      // for lists or several words have no meaning there and vanish.
      std::string text;
      for (const Piece& p : arg) {
        if (!p.isCode) {
          text += p.text;
        } else if ((p.code == 'f' || p.code == 'u') && run < files.size()) {
          text += files[run];
        } else if (p.code == 'c') {
          text += name;
        } else if (p.code == 'k') {
          text += entry.Path();
        }
      }
      argv.push_back(std::move(text));
    }
    if (argv.empty() || argv[0].empty()) return std::nullopt;
    result.push_back(std::move(argv));
  }
  return result;
}

}  // namespace platform::posix
