#include "platform/posix/icon_theme_index.h"

#include <algorithm>
#include <charconv>
#include <cstdlib>
#include <map>

namespace platform::posix {

namespace {

std::string_view Trim(std::string_view s) {
  const std::size_t b = s.find_first_not_of(" \t\r");
  if (b == std::string_view::npos) return {};
  const std::size_t e = s.find_last_not_of(" \t\r");
  return s.substr(b, e - b + 1);
}

// A whole number, or fallback when the value is missing or is not one.
int Number(const std::map<std::string, std::string, std::less<>>& section, std::string_view key,
           int fallback) {
  auto it = section.find(key);
  if (it == section.end()) return fallback;
  int value = 0;
  const std::string& text = it->second;
  auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  return error == std::errc() && end == text.data() + text.size() ? value : fallback;
}

std::vector<std::string> List(std::string_view value) {
  std::vector<std::string> items;
  while (!value.empty()) {
    const std::size_t comma = value.find(',');
    std::string_view item = Trim(value.substr(0, comma));
    if (!item.empty()) items.emplace_back(item);
    if (comma == std::string_view::npos) break;
    value.remove_prefix(comma + 1);
  }
  return items;
}

}  // namespace

ThemeIndex ParseThemeIndex(std::string_view text) {
  using Section = std::map<std::string, std::string, std::less<>>;
  // Sections by name, sorted: folders are tried in this order.
  std::map<std::string, Section, std::less<>> sections;
  Section* current = nullptr;
  while (!text.empty()) {
    const std::size_t newline = text.find('\n');
    std::string_view line = Trim(text.substr(0, newline));
    text.remove_prefix(newline == std::string_view::npos ? text.size() : newline + 1);
    if (line.empty() || line[0] == '#' || line[0] == ';') continue;
    if (line.front() == '[' && line.back() == ']') {
      current = &sections[std::string(line.substr(1, line.size() - 2))];
      continue;
    }
    const std::size_t equals = line.find('=');
    if (current == nullptr || equals == std::string_view::npos) continue;
    // The first value of a key counts, as with any desktop file.
    current->emplace(Trim(line.substr(0, equals)), Trim(line.substr(equals + 1)));
  }

  ThemeIndex index;
  if (auto theme = sections.find("Icon Theme"); theme != sections.end()) {
    if (auto inherits = theme->second.find("Inherits"); inherits != theme->second.end())
      index.inherits = List(inherits->second);
  }
  for (const auto& [name, section] : sections) {
    const int size = Number(section, "Size", 0);
    if (size <= 0) continue;
    IconDirectory dir;
    dir.path = name;
    dir.size = size;
    auto type = section.find("Type");
    const std::string_view typeName = type == section.end() ? "" : std::string_view(type->second);
    dir.type = typeName == "Fixed"      ? IconDirectory::Type::Fixed
               : typeName == "Scalable" ? IconDirectory::Type::Scalable
                                        : IconDirectory::Type::Threshold;
    dir.minSize = Number(section, "MinSize", size);
    dir.maxSize = Number(section, "MaxSize", size);
    dir.threshold = Number(section, "Threshold", 2);
    dir.scale = Number(section, "Scale", 1);
    index.directories.push_back(std::move(dir));
  }
  return index;
}

bool DirectoryMatchesSize(const IconDirectory& dir, int size, int scale) {
  if (dir.scale != scale) return false;
  switch (dir.type) {
    case IconDirectory::Type::Fixed:
      return dir.size == size;
    case IconDirectory::Type::Scalable:
      return size >= dir.minSize && size <= dir.maxSize;
    case IconDirectory::Type::Threshold:
      return size >= dir.size - dir.threshold && size <= dir.size + dir.threshold;
  }
  return false;
}

int DirectorySizeDistance(const IconDirectory& dir, int size, int scale) {
  const int wanted = size * scale;
  switch (dir.type) {
    case IconDirectory::Type::Fixed:
      return std::abs(dir.size * dir.scale - wanted);
    case IconDirectory::Type::Scalable:
      if (wanted < dir.minSize * dir.scale) return dir.minSize * dir.scale - wanted;
      if (wanted > dir.maxSize * dir.scale) return wanted - dir.maxSize * dir.scale;
      return 0;
    case IconDirectory::Type::Threshold:
      // Measured to MinSize and MaxSize, as the icon theme rules write it.
      if (wanted < (dir.size - dir.threshold) * dir.scale) return dir.minSize * dir.scale - wanted;
      if (wanted > (dir.size + dir.threshold) * dir.scale) return wanted - dir.maxSize * dir.scale;
      return 0;
  }
  return 0;
}

}  // namespace platform::posix
