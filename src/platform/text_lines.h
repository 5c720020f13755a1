// SPDX-License-Identifier: MIT
#pragma once

#include <string>
#include <vector>

namespace platform {

// The lines a text prints as: split at each LF, the CR of a CR LF dropped
// (names and texts from Windows end their lines so). A text without an LF
// is one line, an empty one included.
template <class String>
std::vector<String> SplitLines(const String& text) {
  std::vector<String> lines;
  std::size_t start = 0;
  for (;;) {
    const std::size_t end = text.find(typename String::value_type('\n'), start);
    String line = text.substr(start, end == String::npos ? String::npos : end - start);
    if (!line.empty() && line.back() == typename String::value_type('\r')) line.pop_back();
    lines.push_back(std::move(line));
    if (end == String::npos) return lines;
    start = end + 1;
  }
}

}  // namespace platform
