// SPDX-License-Identifier: MIT
#include "platform/posix/icon_theme_index.h"

#include <algorithm>
#include <charconv>
#include <cstdlib>

namespace platform::posix {

namespace {

std::string_view Trim(std::string_view s) {
  // Carriage returns are stripped too, so files with CRLF line ends parse the same.
  const std::size_t b = s.find_first_not_of(" \t\r");
  if (b == std::string_view::npos) return {};
  const std::size_t e = s.find_last_not_of(" \t\r");
  return s.substr(b, e - b + 1);
}

// Far above any icon's size or scale, and small enough that the size
// arithmetic of a lookup (sizes times scales, plus thresholds) cannot
// overflow.
constexpr int kMaxIconSide = 1 << 16;
constexpr int kMaxScale = 64;

// A whole number within low..high, or fallback when the value is none.
int Number(std::string_view text, int fallback, int low, int high) {
  int value = 0;
  auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  const bool whole = error == std::errc() && end == text.data() + text.size();
  return whole && value >= low && value <= high ? value : fallback;
}

// A scale that is no number means the plain one, as it always has; a
// number out of range is none a screen has (0, which matches nothing).
int ScaleOf(std::string_view text) {
  int value = 0;
  auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (error == std::errc::result_out_of_range) return 0;
  if (error != std::errc() || end != text.data() + text.size()) return 1;
  return value >= 1 && value <= kMaxScale ? value : 0;
}

std::vector<std::string> List(std::string_view value) {
  std::vector<std::string> items;
  while (!value.empty()) {
    const std::size_t comma = value.find(',');
    std::string_view item = Trim(value.substr(0, comma));
    // Empty items are dropped: "a, ,b," gives a and b.
    if (!item.empty()) items.emplace_back(item);
    if (comma == std::string_view::npos) break;
    value.remove_prefix(comma + 1);
  }
  return items;
}

// One section as read: the keys a folder needs, each the first value given.
struct Section {
  // These are views into the text being parsed, so a Section must not outlive it.
  std::string_view name;
  std::string_view size, type, minSize, maxSize, threshold, scale;
  bool operator<(const Section& other) const { return name < other.name; }
};

// Null means the key is not needed. The pointer leads into the section, so it is good only until
// the vector holding that section grows.
std::string_view* KeyOf(Section& section, std::string_view key) {
  if (key == "Size") return &section.size;
  if (key == "Type") return &section.type;
  if (key == "MinSize") return &section.minSize;
  if (key == "MaxSize") return &section.maxSize;
  if (key == "Threshold") return &section.threshold;
  if (key == "Scale") return &section.scale;
  return nullptr;
}

}  // namespace

ThemeIndex ParseThemeIndex(std::string_view text) {
  ThemeIndex index;
  // The hicolor theme has hundreds of sections: one pass, no table per
  // section.
  std::vector<Section> sections;
  bool inTheme = false;
  bool inheritsSeen = false;
  while (!text.empty()) {
    const std::size_t newline = text.find('\n');
    std::string_view line = Trim(text.substr(0, newline));
    text.remove_prefix(newline == std::string_view::npos ? text.size() : newline + 1);
    if (line.empty() || line[0] == '#' || line[0] == ';') continue;
    if (line.front() == '[' && line.back() == ']') {
      const std::string_view name = line.substr(1, line.size() - 2);
      inTheme = name == "Icon Theme";
      if (!inTheme) sections.push_back({name, {}, {}, {}, {}, {}, {}});
      continue;
    }
    const std::size_t equals = line.find('=');
    if (equals == std::string_view::npos) continue;
    const std::string_view key = Trim(line.substr(0, equals));
    const std::string_view value = Trim(line.substr(equals + 1));
    if (inTheme) {
      if (key == "Inherits" && !inheritsSeen) {
        index.inherits = List(value);
        inheritsSeen = true;
      }
    } else if (!sections.empty()) {
      // The first value of a key counts, as with any desktop file.
      std::string_view* field = KeyOf(sections.back(), key);
      if (field != nullptr && field->data() == nullptr) *field = value;
    }
  }

  // Folders are tried in the order of their names.
  std::stable_sort(sections.begin(), sections.end());
  for (std::size_t i = 0; i < sections.size(); ++i) {
    const Section& section = sections[i];
    if (i > 0 && sections[i - 1].name == section.name) continue;
    // A folder whose size or scale is out of range is no folder of icons.
    const int size = Number(section.size, 0, 1, kMaxIconSide);
    const int scale = ScaleOf(section.scale);
    if (size <= 0 || scale <= 0) continue;
    IconDirectory dir;
    dir.path = std::string(section.name);
    dir.size = size;
    dir.type = section.type == "Fixed"      ? IconDirectory::Type::Fixed
               : section.type == "Scalable" ? IconDirectory::Type::Scalable
                                            : IconDirectory::Type::Threshold;
    dir.minSize = Number(section.minSize, size, 1, kMaxIconSide);
    dir.maxSize = Number(section.maxSize, size, 1, kMaxIconSide);
    dir.threshold = Number(section.threshold, 2, 0, kMaxIconSide);
    dir.scale = scale;
    index.directories.push_back(std::move(dir));
  }
  return index;
}

bool DirectoryMatchesSize(const IconDirectory& dir, int size, int scale) {
  // Scales must be equal for an exact fit: 16 at scale 2 does not match 32 at scale 1, though
  // DirectorySizeDistance puts them 0 apart.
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
  // Distances are in real pixels, size times scale, so directories of different scales can be
  // compared. A Scalable directory of 16 to 256 at scale 1 is 44 away from a wanted 300.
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
      // With size, minimum and maximum 48 and threshold 2, a wanted 60 lies above 50 and gives 60
      // - 48 = 12.
      if (wanted > (dir.size + dir.threshold) * dir.scale) return wanted - dir.maxSize * dir.scale;
      return 0;
  }
  return 0;
}

}  // namespace platform::posix
