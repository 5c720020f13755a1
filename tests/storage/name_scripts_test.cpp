// SPDX-License-Identifier: MIT
// Whether a reading of stored bytes looks like a name: real names in many
// scripts against what the bytes of one encoding read as in the other.
#include "storage/name_scripts.h"

#include <gtest/gtest.h>

#include <string>

namespace storage {
namespace {

TEST(IsPlausibleName, RealNamesInEveryScriptAreNames) {
  const char* names[] = {
      "/home/u/Видео.txt",
      "/home/u/Ελληνικά",
      "Ñandú",
      "Ærøskøbing",
      "naïve",
      "/home/u/한국어",
      "مرحبا بالعالم",
      "שלום",
      "写真",
      "iPhoneの写真",
      "ﾃﾞｽｸﾄｯﾌﾟ",
      "25°C.txt",
      "«Привет».txt",
      "Tiếng Việt",
      "नमस्ते",
      "ภาษาไทย",
      "e\xCC\x81t\xC3\xA9",  // é as e and a combining acute
      "😀 party",
      "C:\\Program Files (x86)\\a.exe",
      "",
      "KBS뉴스",
      "Москва-2024",
  };
  for (const char* name : names) EXPECT_TRUE(IsPlausibleName(name)) << name;
}

// Code page 932 bytes that are valid UTF-8 read as these.
TEST(IsPlausibleName, WindowsBytesReadAsUtf8AreNoNames) {
  const char* readings[] = {
      "C:\\°ٽ\\marker.exe",  // ﾂｰﾙｽ: a Latin-1 sign beside an Arabic letter
      "C:\\ϲ\\marker.exe",   // ﾏｲ: a Greek symbol
      "abϲ",                 // Greek symbol beside Latin letters
      "aβc",                 // Greek letter inside a Latin word
      "Мοсква",              // Cyrillic with a Greek omicron
      "\xCC\x81"
      "abc",  // a combining mark on nothing
      "a/\xCC\x81",
      "x\xC2\x85y",            // a C1 control
      "\xE2\x94\x80",          // box drawing
      "a\xE2\x80\xAEtxt.exe",  // a right-to-left override
  };
  for (const char* reading : readings) EXPECT_FALSE(IsPlausibleName(reading)) << reading;
}

TEST(IsPlausibleJapanese, WindowsNamesAreJapanese) {
  const char* names[] = {"C:\\ﾂｰﾙｽ\\marker.exe", "ﾏｲ",     "ﾃﾞｽｸﾄｯﾌﾟ", "ﾒﾓ帳",   "新規ﾌｫﾙﾀﾞ",
                         "本日の運勢",           "ツール", "ﾊﾟｰﾃｨ",    "蜀咏悄", "β版.txt"};
  for (const char* name : names) EXPECT_TRUE(IsPlausibleJapanese(name)) << name;
}

// UTF-8 names read as code page 932 give these.
TEST(IsPlausibleJapanese, Utf8NamesReadAsCodePage932AreNoJapanese) {
  const char* readings[] = {
      "/home/u/ﾐ漬ｸﾐｴﾐｵﾐｾ.txt",  // Видео
      "ﾎ偏ｻﾎｻﾎｷﾎｽﾎｹﾎｺﾎｬ",        // Ελληνικά
      "ﾃ疎ndﾃｺ",                 // Ñandú
      "cafﾃｩ",                   // café
      "髻ｳ讌ｽ",                  // 音楽
      "繝｡繝｢蟶ｳ",               // メモ帳
      "ﾞｱ",                      // a voiced mark on nothing
      "ｱﾟ",                      // a half-voiced mark on a kana that takes none
      "ｯｶ",                      // a small kana starting a word
      "C:\\a.exe",               // no Japanese at all
      "─┼",                      // box drawing
  };
  for (const char* reading : readings) EXPECT_FALSE(IsPlausibleJapanese(reading)) << reading;
}

}  // namespace
}  // namespace storage
