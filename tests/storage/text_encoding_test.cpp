// SPDX-License-Identifier: MIT
// The two encodings of the stored files, told apart and converted.
#include "storage/text_encoding.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>

namespace storage {
namespace {

TEST(IsValidUtf8, AcceptsWellFormedTextOnly) {
  struct Case {
    const char* name;
    std::string bytes;
    bool valid;
  } cases[] = {
      {"empty", "", true},
      {"ASCII", "C:\\Program Files\\a.exe", true},
      {"NUL inside", std::string("a\0b", 3), true},
      {"Japanese", "グループ1表示中", true},
      {"full-width digit", "グループ１", true},
      {"two-byte", "\xC3\xA9", true},
      {"four-byte", "\xF0\x9F\x8E\xB2", true},
      {"highest code point", "\xF4\x8F\xBF\xBF", true},
      {"last before surrogates", "\xED\x9F\xBF", true},
      {"first after surrogates", "\xEE\x80\x80", true},
      {"truncated two-byte", "a\xC3", false},
      {"truncated three-byte", "\xE3\x82", false},
      {"truncated four-byte", "\xF0\x9F\x8E", false},
      {"truncated before ASCII",
       "\xE3\x82"
       "a",
       false},
      {"overlong slash", "\xC0\xAF", false},
      {"overlong C1", "\xC1\xBF", false},
      {"overlong three-byte", "\xE0\x80\xAF", false},
      {"overlong four-byte", "\xF0\x80\x80\xAF", false},
      {"high surrogate", "\xED\xA0\x80", false},
      {"low surrogate", "\xED\xBF\xBF", false},
      {"past U+10FFFF", "\xF4\x90\x80\x80", false},
      {"F5 lead byte", "\xF5\x80\x80\x80", false},
      {"lone continuation byte", "a\x80", false},
      {"continuation bytes only", "\xBF\xBF", false},
      {"FF", "\xFF", false},
      {"FE", "\xFE", false},
      {"five-byte form", "\xF8\x88\x80\x80\x80", false},
      {"code page 932 text", "\x83\x4F\x83\x8B\x81\x5B\x83\x76", false},
  };
  for (const auto& c : cases) EXPECT_EQ(IsValidUtf8(c.bytes), c.valid) << c.name;
}

TEST(Cp932ToUtf8, DecodesJapaneseWindowsText) {
  struct Case {
    const char* name;
    std::string cp932;
    std::string utf8;
  } cases[] = {
      {"empty", "", ""},
      {"ASCII", "ralo.ini", "ralo.ini"},
      {"group label", "\x83\x4F\x83\x8B\x81\x5B\x83\x76\x82\x50", "グループ１"},
      {"path", "C:\\Program Files\\\x83\x65\x83\x58\x83\x67\\a.exe",
       "C:\\Program Files\\テスト\\a.exe"},
      // The second byte of 表 is the backslash's code.
      {"trail byte 0x5C", "\x95\x5C\x8E\xA6\x92\x86", "表示中"},
      {"half-width katakana", "\xB1\xB2\xB3\xDE", "ｱｲｳﾞ"},
      {"vendor extension", "\x87\x40", "①"},
      {"fortune", "\x96\x7B\x93\xFA\x82\xCC\x89\x5E\x90\xA8", "本日の運勢"},
  };
  for (const auto& c : cases) EXPECT_EQ(Cp932ToUtf8(c.cp932), c.utf8) << c.name;
  // And back: each of these is the form a new value is written in.
  for (const auto& c : cases) EXPECT_EQ(Utf8ToCp932(c.utf8), c.cp932) << c.name;
}

// Bytes that are no character of the code page are not guessed at: the
// caller keeps them as they are.
TEST(Cp932ToUtf8, BytesThatAreNoCharacterGiveNothing) {
  const std::pair<const char*, std::string> cases[] = {
      {"0x80",
       "a\x80"
       "b"},
      {"0xFF", "\xFF\x83\x65"},
      {"0xA0 between", "\x83\x65\xA0\x83\x58"},
      {"lead byte at the end", "a\x83"},
      {"lead byte before a space", "\x81 x"},
      {"trail byte 0x7F", "\x83\x7F"},
      {"undefined pair", "\x85\x40"},
      {"user-defined area", "\xF0\x40"},
      {"Latin-1 name", "caf\xE9.txt"},
  };
  for (const auto& [name, bytes] : cases) EXPECT_FALSE(Cp932ToUtf8(bytes).has_value()) << name;
}

TEST(Cp932ToUtf8, LongTextIsDecodedWhole) {
  std::string cp932, utf8;
  for (int i = 0; i < 20000; ++i) {
    cp932 += "\x95\x5C\xB1";
    utf8 += "表ｱ";
  }
  EXPECT_EQ(Cp932ToUtf8(cp932), utf8);
  EXPECT_EQ(Utf8ToCp932(utf8), cp932);
}

TEST(Utf8ToCp932, TextWithoutAFormThereGivesNothing) {
  EXPECT_FALSE(Utf8ToCp932("😀").has_value());
  EXPECT_FALSE(Utf8ToCp932("한글").has_value());
  EXPECT_FALSE(Utf8ToCp932("caf\xE9").has_value());  // not UTF-8
  EXPECT_EQ(Utf8ToCp932("ﾏｲ"), "\xCF\xB2");
  // Characters with two codes are written in the one Windows writes.
  EXPECT_EQ(Utf8ToCp932("∵"), "\x81\xE6");
  EXPECT_EQ(Utf8ToCp932("￢"), "\x81\xCA");
}

// Every code the table holds reads back to the same code, but for the
// characters that have two codes, which read as the one they are written in.
TEST(Cp932Table, EveryCharacterGoesBothWays) {
  int characters = 0;
  for (int lead = 0x81; lead <= 0xFC; ++lead) {
    if (lead > 0x9F && lead < 0xE0) continue;
    for (int trail = 0x40; trail <= 0xFC; ++trail) {
      const std::string code = {static_cast<char>(lead), static_cast<char>(trail)};
      auto text = Cp932ToUtf8(code);
      if (!text) continue;
      ++characters;
      auto back = Utf8ToCp932(*text);
      ASSERT_TRUE(back.has_value()) << std::hex << lead << " " << trail;
      EXPECT_EQ(Cp932ToUtf8(*back), text);
    }
  }
  EXPECT_EQ(characters, 7724);
}

}  // namespace
}  // namespace storage
