// SPDX-License-Identifier: MIT
#include "platform/posix/icon_theme_choice.h"

#include <cstdint>
#include <vector>

#include "platform/files.h"

namespace platform::posix {

namespace {

// The settings are small; anything larger is not what a manager publishes.
constexpr std::size_t kMostConfigBytes = 1u << 20;

class Reader {
 public:
  Reader(std::string_view bytes, bool msbFirst) : bytes_(bytes), msbFirst_(msbFirst) {}
  bool Skip(std::size_t count) {
    if (count > bytes_.size() - at_) return false;
    at_ += count;
    return true;
  }
  std::optional<std::uint32_t> Card(int size) {
    if (static_cast<std::size_t>(size) > bytes_.size() - at_) return std::nullopt;
    std::uint32_t value = 0;
    for (int i = 0; i < size; ++i) {
      const auto byte = static_cast<unsigned char>(bytes_[at_ + (msbFirst_ ? i : size - 1 - i)]);
      value = (value << 8) | byte;
    }
    at_ += static_cast<std::size_t>(size);
    return value;
  }
  // count bytes, then the padding to a multiple of four.
  std::optional<std::string_view> Padded(std::uint32_t count) {
    if (count > bytes_.size() - at_) return std::nullopt;
    const std::string_view text = bytes_.substr(at_, count);
    at_ += count;
    if (!Skip((4 - count % 4) % 4)) return std::nullopt;
    return text;
  }

 private:
  std::string_view bytes_;
  bool msbFirst_;
  std::size_t at_ = 0;
};

std::string_view Trim(std::string_view text) {
  const std::size_t first = text.find_first_not_of(" \t\r");
  if (first == std::string_view::npos) return {};
  const std::size_t last = text.find_last_not_of(" \t\r");
  return text.substr(first, last - first + 1);
}

std::vector<std::string_view> Lines(std::string_view text) {
  std::vector<std::string_view> lines;
  while (!text.empty()) {
    const std::size_t end = text.find('\n');
    lines.push_back(text.substr(0, end));
    if (end == std::string_view::npos) break;
    text.remove_prefix(end + 1);
  }
  return lines;
}

// key=value in [group] of a key file; the last one wins, as GLib and KDE
// read it.
std::optional<std::string> KeyFileValue(std::string_view text, std::string_view group,
                                        std::string_view key) {
  std::optional<std::string> found;
  bool inGroup = false;
  for (std::string_view line : Lines(text)) {
    line = Trim(line);
    if (line.empty() || line.front() == '#' || line.front() == ';') continue;
    if (line.front() == '[') {
      inGroup = line.size() >= 2 && line.back() == ']' && line.substr(1, line.size() - 2) == group;
      continue;
    }
    const std::size_t equals = line.find('=');
    if (!inGroup || equals == std::string_view::npos) continue;
    if (Trim(line.substr(0, equals)) != key) continue;
    const std::string_view value = Trim(line.substr(equals + 1));
    found = value.empty() ? std::nullopt : std::optional<std::string>(value);
  }
  return found;
}

std::optional<std::string> FromFile(const std::string& path,
                                    std::optional<std::string> (*parse)(std::string_view)) {
  const std::optional<std::string> bytes = ReadFileBytes(path, kMostConfigBytes);
  if (!bytes) return std::nullopt;
  return parse(*bytes);
}

}  // namespace

std::optional<std::string> XSettingsString(std::string_view settings, std::string_view name) {
  if (settings.empty()) return std::nullopt;
  const char order = settings[0];
  if (order != 0 && order != 1) return std::nullopt;
  Reader in(settings, order == 1);
  if (!in.Skip(4) || !in.Card(4)) return std::nullopt;  // the order, padding, serial
  const std::optional<std::uint32_t> count = in.Card(4);
  if (!count) return std::nullopt;
  for (std::uint32_t i = 0; i < *count; ++i) {
    const std::optional<std::uint32_t> type = in.Card(1);
    if (!type || !in.Skip(1)) return std::nullopt;
    const std::optional<std::uint32_t> nameLength = in.Card(2);
    if (!nameLength) return std::nullopt;
    const std::optional<std::string_view> settingName = in.Padded(*nameLength);
    if (!settingName || !in.Card(4)) return std::nullopt;  // last-change serial
    switch (*type) {
      case 0:  // an integer
        if (!in.Card(4)) return std::nullopt;
        break;
      case 1: {  // a string
        const std::optional<std::uint32_t> length = in.Card(4);
        if (!length) return std::nullopt;
        const std::optional<std::string_view> value = in.Padded(*length);
        if (!value) return std::nullopt;
        if (*settingName == name) return std::string(*value);
        break;
      }
      case 2:  // a colour: four 16-bit components
        if (!in.Skip(8)) return std::nullopt;
        break;
      default:
        return std::nullopt;
    }
  }
  return std::nullopt;
}

std::optional<std::string> GtkIniIconTheme(std::string_view text) {
  return KeyFileValue(text, "Settings", "gtk-icon-theme-name");
}

std::optional<std::string> GtkRcIconTheme(std::string_view text) {
  std::optional<std::string> found;
  for (std::string_view line : Lines(text)) {
    line = Trim(line);
    const std::string_view key = "gtk-icon-theme-name";
    if (line.substr(0, key.size()) != key) continue;
    line = Trim(line.substr(key.size()));
    if (line.empty() || line.front() != '=') continue;
    line = Trim(line.substr(1));
    if (line.size() < 2 || line.front() != '"') continue;
    const std::size_t close = line.find('"', 1);
    if (close == std::string_view::npos || close == 1) continue;
    found = std::string(line.substr(1, close - 1));
  }
  return found;
}

std::optional<std::string> KdeGlobalsIconTheme(std::string_view text) {
  return KeyFileValue(text, "Icons", "Theme");
}

std::optional<std::string> ConfiguredIconTheme(const std::string& configHome,
                                               const std::string& home) {
  if (!configHome.empty()) {
    for (const char* gtk : {"gtk-3.0", "gtk-4.0"}) {
      if (auto theme =
              FromFile(JoinPath(JoinPath(configHome, gtk), "settings.ini"), &GtkIniIconTheme))
        return theme;
    }
  }
  if (!home.empty()) {
    if (auto theme = FromFile(JoinPath(home, ".gtkrc-2.0"), &GtkRcIconTheme)) return theme;
  }
  if (!configHome.empty())
    return FromFile(JoinPath(configHome, "kdeglobals"), &KdeGlobalsIconTheme);
  return std::nullopt;
}

}  // namespace platform::posix
