// SPDX-License-Identifier: MIT
#include "storage/text_encoding.h"

#include <algorithm>
#include <cstdint>

#include "platform/utf8.h"
#include "storage/cp932_table.h"

namespace storage {

using platform::NextCodePoint;

namespace {

constexpr std::uint32_t kHalfWidthFirst = 0xFF61;  // ｡ at A1
constexpr std::uint32_t kHalfWidthLast = 0xFF9F;   // ﾟ at DF

bool IsLeadByte(unsigned char c) {
  return (c >= 0x81 && c <= 0x9F) || (c >= 0xE0 && c <= 0xFC);
}

// Closes the gap that the half-width kana leave between the two lead ranges: 81 to 9F give 0 to
// 30, and E0 to FC give 31 to 59.
int LeadIndex(unsigned char c) {
  return c <= 0x9F ? c - 0x81 : c - 0xE0 + (0x9F - 0x81 + 1);
}

void AppendUtf8(std::string& out, std::uint32_t cp) {
  if (cp < 0x80) {
    out.push_back(static_cast<char>(cp));
  } else if (cp < 0x800) {
    out.push_back(static_cast<char>(0xC0 | (cp >> 6)));
    out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
  } else if (cp < 0x10000) {
    out.push_back(static_cast<char>(0xE0 | (cp >> 12)));
    out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
  } else {
    out.push_back(static_cast<char>(0xF0 | (cp >> 18)));
    out.push_back(static_cast<char>(0x80 | ((cp >> 12) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
  }
}

}  // namespace

bool IsValidUtf8(std::string_view bytes) {
  for (std::size_t i = 0; i < bytes.size();)
    if (!NextCodePoint(bytes, i)) return false;
  return true;
}

std::optional<std::string> Cp932ToUtf8(std::string_view bytes) {
  std::string out;
  // Three bytes for each pair is the usual growth; half-width kana grow from one byte to three,
  // and the string then enlarges itself.
  out.reserve(bytes.size() * 3 / 2);
  for (std::size_t i = 0; i < bytes.size();) {
    auto c = static_cast<unsigned char>(bytes[i]);
    if (c < 0x80) {
      out.push_back(static_cast<char>(c));
      ++i;
    } else if (c >= 0xA1 && c <= 0xDF) {
      // Byte B1 is 10 hex past A1, so it becomes U+FF71, written as EF BD B1.
      AppendUtf8(out, kHalfWidthFirst + (c - 0xA1u));
      ++i;
    } else if (IsLeadByte(c) && i + 1 < bytes.size()) {
      auto t = static_cast<unsigned char>(bytes[i + 1]);
      if (t < 0x40 || t > 0xFC || t == 0x7F) return std::nullopt;
      const std::uint16_t cp = cp932::kDoubleByteToUnicode[static_cast<std::size_t>(
          LeadIndex(c) * cp932::kTrailBytes + (t - 0x40))];
      // Zero in the table marks a pair without a character.
      if (cp == 0) return std::nullopt;
      AppendUtf8(out, cp);
      i += 2;
    } else {
      // Reached by 80, A0, FD to FF, and a lead byte that ends the input.
      return std::nullopt;
    }
  }
  return out;
}

std::optional<std::string> Utf8ToCp932(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  for (std::size_t i = 0; i < text.size();) {
    auto cp = NextCodePoint(text, i);
    if (!cp) return std::nullopt;
    if (*cp < 0x80) {
      out.push_back(static_cast<char>(*cp));
    } else if (*cp >= kHalfWidthFirst && *cp <= kHalfWidthLast) {
      out.push_back(static_cast<char>(0xA1 + (*cp - kHalfWidthFirst)));
    } else {
      const auto& table = cp932::kUnicodeToDoubleByte;
      // The binary search needs the table sorted by its unicode field.
      auto found = std::lower_bound(
          table.begin(), table.end(), *cp,
          [](const cp932::CodePair& pair, std::uint32_t key) { return pair.unicode < key; });
      if (found == table.end() || found->unicode != *cp) return std::nullopt;
      // Lead byte first, the order in which Cp932ToUtf8 reads a pair.
      out.push_back(static_cast<char>(found->code >> 8));
      out.push_back(static_cast<char>(found->code & 0xFF));
    }
  }
  return out;
}

}  // namespace storage
