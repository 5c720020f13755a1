// SPDX-License-Identifier: MIT
#include "platform/utf8.h"

namespace platform {

// i must be below bytes.size(), as the lead byte is read unchecked.
std::optional<char32_t> NextCodePoint(std::string_view bytes, std::size_t& i) {
  const auto c = static_cast<unsigned char>(bytes[i]);
  if (c < 0x80) {
    ++i;
    return c;
  }
  int extra = 0;
  char32_t cp = 0;
  if ((c & 0xE0) == 0xC0) {
    extra = 1;
    cp = c & 0x1Fu;
  } else if ((c & 0xF0) == 0xE0) {
    extra = 2;
    cp = c & 0x0Fu;
  } else if ((c & 0xF8) == 0xF0) {
    extra = 3;
    cp = c & 0x07u;
  } else {
    return std::nullopt;
  }
  if (i + static_cast<std::size_t>(extra) >= bytes.size()) return std::nullopt;
  for (int k = 1; k <= extra; ++k) {
    const auto d = static_cast<unsigned char>(bytes[i + static_cast<std::size_t>(k)]);
    if ((d & 0xC0) != 0x80) return std::nullopt;
    cp = (cp << 6) | (d & 0x3Fu);
  }
  // C1 81 passes the bit tests but yields 0x41, below 0x80, so it is refused here.
  if ((extra == 1 && cp < 0x80) || (extra == 2 && cp < 0x800) || (extra == 3 && cp < 0x10000) ||
      (cp >= 0xD800 && cp <= 0xDFFF) || cp > 0x10FFFF)
    return std::nullopt;
  i += static_cast<std::size_t>(extra) + 1;
  return cp;
}

std::string Isolated(std::string_view text) {
  return "\u2068" + std::string(text) + "\u2069";
}

std::u32string DecodeUtf8(std::string_view text) {
  std::u32string out;
  for (std::size_t i = 0; i < text.size();) {
    if (const auto code = NextCodePoint(text, i)) {
      out.push_back(*code);
    } else {
      out.push_back(U'\uFFFD');
      // Skipping just one byte keeps what follows: E2 41 gives U+FFFD, then 'A'.
      ++i;
    }
  }
  return out;
}

}  // namespace platform
