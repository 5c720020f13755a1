// SPDX-License-Identifier: MIT
// Reading UTF-8: the printer and the files' encoding checks share it.
#include "platform/utf8.h"

#include <string>

#include <gtest/gtest.h>

namespace {

// File names of another encoding reach the printer as bytes that are no
// UTF-8: each such byte is one replacement character, the rest is read.
TEST(Utf8Decoding, InvalidBytesBecomeReplacementCharacters) {
  using platform::DecodeUtf8;
  const struct {
    std::string bytes;
    std::u32string code;
  } cases[] = {
      {"abc", U"abc"},
      {"\xE5\x86\x99\xE7\x9C\x9F", U"写真"},
      {"\xF0\x9F\x98\x80", U"\U0001F600"},
      {"caf\xE9.txt", U"caf\uFFFD.txt"},                  // Latin-1
      {"\x83\x7D\x83\x43", U"\uFFFD}\uFFFDC"},            // CP932 マイ
      {"\xC0\xAF", U"\uFFFD\uFFFD"},                      // overlong '/'
      {"\xED\xA0\x80", U"\uFFFD\uFFFD\uFFFD"},            // a surrogate
      {"\xE5\x86", U"\uFFFD\uFFFD"},                      // cut short
      {"\xF4\x90\x80\x80", U"\uFFFD\uFFFD\uFFFD\uFFFD"},  // past U+10FFFF
  };
  for (const auto& c : cases) EXPECT_TRUE(DecodeUtf8(c.bytes) == c.code) << c.bytes;
}

TEST(Utf8Decoding, NextCodePointStopsAtTheFirstByteThatIsNoUtf8) {
  const std::string text = "a\xE5\x86\x99\xFF";
  std::size_t i = 0;
  EXPECT_EQ(platform::NextCodePoint(text, i), U'a');
  EXPECT_EQ(platform::NextCodePoint(text, i), U'写');
  EXPECT_EQ(i, 4u);
  EXPECT_FALSE(platform::NextCodePoint(text, i).has_value());
  EXPECT_EQ(i, 4u);
}

}  // namespace
