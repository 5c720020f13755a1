// SPDX-License-Identifier: MIT
#pragma once

#include <string_view>

namespace storage {

// Whether a reading of stored bytes looks like a name a person gave, judged
// by the scripts of its characters word by word. Code page 932 bytes read
// as UTF-8, and UTF-8 bytes read as code page 932, give text whose letters
// come from scripts that never meet inside one word; real names do not.

// UTF-8 text as a file or folder name: false for a word that mixes scripts
// that never meet in one word ("°ٽ": a Latin-1 sign beside an Arabic
// letter; Greek beside Latin), for Greek and Coptic symbols (ϲ), lone
// combining marks, control characters, private-use and box-drawing
// characters. Latin, kana, kanji and hangul may share a word ("iPhoneの写真").
bool IsPlausibleName(std::string_view utf8);

// Text read from code page 932 as Japanese: it holds kana or kanji, its
// half-width katakana stand in runs ("ﾂｰﾙｽ", "ﾃﾞｽｸﾄｯﾌﾟ"), a voiced mark
// follows a katakana, a small kana or a long vowel mark starts no word, and
// no single half-width katakana sits against another letter inside a word
// ("ﾐ漬ｸ", what UTF-8 Cyrillic reads as) nor beside a Latin letter ("cafﾃｩ").
bool IsPlausibleJapanese(std::string_view utf8);

}  // namespace storage
