// SPDX-License-Identifier: MIT
#include "platform/name_pattern.h"

#include <algorithm>

namespace platform {

namespace {

char Folded(char c) {
  return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

// Wildcard match with one step back to the last '*': linear enough for
// file names, and no recursion on hostile patterns.
bool MatchesOne(std::string_view name, std::string_view pattern) {
  std::size_t n = 0, p = 0;
  std::size_t starAt = std::string_view::npos, resumeAt = 0;
  while (n < name.size()) {
    if (p < pattern.size() && pattern[p] == '*') {
      starAt = p++;
      resumeAt = n;
    } else if (p < pattern.size() && (pattern[p] == '?' || Folded(pattern[p]) == Folded(name[n]))) {
      ++p;
      ++n;
    } else if (starAt != std::string_view::npos) {
      // The last '*' swallows one more byte and matching resumes behind it. For "aab" against
      // "*ab" the second 'a' fails against 'b', resumeAt goes from 0 to 1, and "ab" then fits.
      p = starAt + 1;
      n = ++resumeAt;
    } else {
      return false;
    }
  }
  while (p < pattern.size() && pattern[p] == '*') ++p;
  return p == pattern.size();
}

}  // namespace

bool MatchesNamePattern(std::string_view name, std::string_view patterns) {
  std::size_t start = 0;
  while (start <= patterns.size()) {
    std::size_t end = patterns.find(';', start);
    if (end == std::string_view::npos) end = patterns.size();
    const std::string_view one = patterns.substr(start, end - start);
    // Empty pieces are skipped, so an empty list or a trailing ';' matches nothing.
    if (!one.empty() && MatchesOne(name, one)) return true;
    start = end + 1;
  }
  return false;
}

bool FileNameLess(const std::string& a, const std::string& b) {
  const bool foldedLess =
      std::lexicographical_compare(a.begin(), a.end(), b.begin(), b.end(), [](char x, char y) {
        return static_cast<unsigned char>(Folded(x)) < static_cast<unsigned char>(Folded(y));
      });
  const bool foldedGreater =
      std::lexicographical_compare(b.begin(), b.end(), a.begin(), a.end(), [](char x, char y) {
        return static_cast<unsigned char>(Folded(x)) < static_cast<unsigned char>(Folded(y));
      });
  // Both are false when the names differ only in case; the bytes then decide, so "README" sorts
  // before "Readme" and only identical names tie.
  if (foldedLess != foldedGreater) return foldedLess;
  return a < b;
}

}  // namespace platform
