// SPDX-License-Identifier: MIT
#include "app/key_chord.h"

#include <cctype>
#include <vector>

namespace app {

namespace {

struct NamedKey {
  const char* name;
  int virtualKey;
};

constexpr NamedKey kNamedKeys[] = {
    {"space", 32}, {"pageup", 33}, {"pagedown", 34}, {"end", 35},
    {"home", 36},  {"insert", 45}, {"delete", 46},   {"pause", 19},
};

// The names the help and the messages print, by virtual key.
constexpr NamedKey kPrintedNames[] = {
    {"Space", 32}, {"PageUp", 33}, {"PageDown", 34}, {"End", 35},
    {"Home", 36},  {"Insert", 45}, {"Delete", 46},   {"Pause", 19},
};

std::string Lower(std::string text) {
  for (char& c : text) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return text;
}

// The virtual key a key's name gives, or 0.
int KeyOfName(const std::string& name) {
  if (name.size() == 1) {
    const char c = name[0];
    if (c >= 'a' && c <= 'z') return c - 'a' + 'A';
    if (c >= '0' && c <= '9') return c;
    return 0;
  }
  if (name[0] == 'f' && name.size() <= 3) {
    int n = 0;
    for (std::size_t i = 1; i < name.size(); ++i) {
      if (!std::isdigit(static_cast<unsigned char>(name[i]))) return 0;
      n = n * 10 + (name[i] - '0');
    }
    if (name[1] == '0' || n < 1 || n > 24) return 0;
    return 111 + n;
  }
  for (const NamedKey& key : kNamedKeys) {
    if (name == key.name) return key.virtualKey;
  }
  return 0;
}

bool IsFunctionKey(int virtualKey) {
  return virtualKey >= 112 && virtualKey <= 135;
}

}  // namespace

std::optional<platform::KeyChord> ParseKeyChord(const std::string& text) {
  std::vector<std::string> parts;
  std::string part;
  for (const char c : text) {
    if (c == '+') {
      parts.push_back(Lower(part));
      part.clear();
    } else {
      part += c;
    }
  }
  parts.push_back(Lower(part));

  platform::KeyChord chord;
  for (std::size_t i = 0; i + 1 < parts.size(); ++i) {
    const std::string& p = parts[i];
    bool* flag = nullptr;
    if (p == "ctrl" || p == "control") flag = &chord.control;
    if (p == "alt") flag = &chord.alt;
    if (p == "shift") flag = &chord.shift;
    if (p == "super" || p == "meta" || p == "win") flag = &chord.super;
    // An unknown or repeated modifier is a mistake, not something to guess.
    if (!flag || *flag) return std::nullopt;
    *flag = true;
  }
  if (parts.back().empty()) return std::nullopt;
  chord.virtualKey = KeyOfName(parts.back());
  if (chord.virtualKey == 0) return std::nullopt;
  const bool typingModifier = chord.control || chord.alt || chord.super;
  if (!typingModifier && !IsFunctionKey(chord.virtualKey)) return std::nullopt;
  return chord;
}

std::string KeyChordText(const platform::KeyChord& chord) {
  std::string text;
  if (chord.control) text += "Ctrl+";
  if (chord.alt) text += "Alt+";
  if (chord.shift) text += "Shift+";
  if (chord.super) text += "Super+";
  const int vk = chord.virtualKey;
  if ((vk >= 'A' && vk <= 'Z') || (vk >= '0' && vk <= '9')) return text + static_cast<char>(vk);
  if (IsFunctionKey(vk)) return text + "F" + std::to_string(vk - 111);
  for (const NamedKey& key : kPrintedNames) {
    if (vk == key.virtualKey) return text + key.name;
  }
  return text + "?";
}

}  // namespace app
