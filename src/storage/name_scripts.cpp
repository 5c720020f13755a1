// SPDX-License-Identifier: MIT
// The script of each character comes from a table of blocks of our own: the
// judgement must be the same on every backend, and the Windows build has no
// Unicode library to ask; a block is as fine a grain as it needs.
#include "storage/name_scripts.h"

#include <cstdint>

#include "platform/utf8.h"

namespace storage {

namespace {

enum class Kind {
  Separator,  // ends a word: blanks, punctuation, path separators
  Digit,
  Letter,
  Mark,     // combines with the letter before it
  Sign,     // a Latin-1 sign (°, ±, ©): Western text only
  Neutral,  // symbols and emoji, at home in any word
  Odd,      // in no name: controls, private use, box drawing, Greek symbols
};

// Scripts that share words with one another in real names.
enum Script : std::uint32_t {
  kNoScript = 0,
  kLatin,
  kKana,
  kHalfKana,  // half-width katakana, the same script as kana
  kHan,
  kHangul,
  kGreek,
  kCyrillic,
  kArmenian,
  kHebrew,
  kArabic,
  kSyriac,
  kThaana,
  kNko,
  // Any other script: its 128-character block stands for it.
  kOtherBlocks = 0x100,
};

struct CharClass {
  Kind kind;
  std::uint32_t script = kNoScript;
};

constexpr CharClass Letter(std::uint32_t script) {
  return {Kind::Letter, script};
}

bool In(char32_t c, char32_t first, char32_t last) {
  return c >= first && c <= last;
}

CharClass ClassifyAscii(char32_t c) {
  if (c < 0x20 || c == 0x7F) return {Kind::Odd};
  if (In(c, '0', '9')) return {Kind::Digit};
  if (In(c, 'A', 'Z') || In(c, 'a', 'z')) return Letter(kLatin);
  return {Kind::Separator};
}

CharClass ClassifyLatin1(char32_t c) {
  if (c < 0xA0) return {Kind::Odd};  // C1 controls
  if (c == 0xA0 || c == 0xA1 || c == 0xAB || c == 0xAD || c == 0xB7 || c == 0xBB || c == 0xBF)
    return {Kind::Separator};
  if (c < 0xC0 || c == 0xD7 || c == 0xF7) return {Kind::Sign};
  return Letter(kLatin);
}

bool IsGreekLetter(char32_t c) {
  return c == 0x386 || In(c, 0x388, 0x38A) || c == 0x38C || In(c, 0x38E, 0x3A1) ||
         In(c, 0x3A3, 0x3CE);
}

CharClass ClassifyHebrew(char32_t c) {
  if (c == 0x5BE || c == 0x5C0 || c == 0x5C3 || c == 0x5C6) return {Kind::Separator};
  if (In(c, 0x591, 0x5C7)) return {Kind::Mark};
  return Letter(kHebrew);
}

CharClass ClassifyArabic(char32_t c) {
  if (In(c, 0x600, 0x605) || c == 0x61C) return {Kind::Odd};
  if (c == 0x60C || c == 0x61B || c == 0x61F || In(c, 0x66A, 0x66D) || c == 0x6D4)
    return {Kind::Separator};
  if (In(c, 0x610, 0x61A) || In(c, 0x64B, 0x65F) || c == 0x670 || In(c, 0x6D6, 0x6DC) ||
      In(c, 0x6DF, 0x6E4) || In(c, 0x6E7, 0x6E8) || In(c, 0x6EA, 0x6ED) || In(c, 0x8D3, 0x8FF))
    return {Kind::Mark};
  if (In(c, 0x660, 0x669) || In(c, 0x6F0, 0x6F9)) return {Kind::Digit};
  return Letter(kArabic);
}

// U+0080 to U+08FF: what the two-byte forms of UTF-8 hold, where code page
// 932 bytes misread as UTF-8 land.
CharClass ClassifyTwoByteRange(char32_t c) {
  if (c < 0x100) return ClassifyLatin1(c);
  if (c < 0x300) return Letter(kLatin);  // Latin Extended, IPA, modifier letters
  if (c < 0x370) return {Kind::Mark};
  if (c < 0x400) return IsGreekLetter(c) ? Letter(kGreek) : CharClass{Kind::Odd};
  if (c < 0x530) {
    if (c == 0x482) return {Kind::Odd};
    if (In(c, 0x483, 0x489)) return {Kind::Mark};
    return Letter(kCyrillic);
  }
  if (c < 0x590) return Letter(kArmenian);
  if (c < 0x600) return ClassifyHebrew(c);
  if (c < 0x700) return ClassifyArabic(c);
  if (c < 0x750) return In(c, 0x730, 0x74A) ? CharClass{Kind::Mark} : Letter(kSyriac);
  if (c < 0x780) return Letter(kArabic);
  if (c < 0x7C0) return In(c, 0x7A6, 0x7B0) ? CharClass{Kind::Mark} : Letter(kThaana);
  if (c < 0x800) {
    if (In(c, 0x7C0, 0x7C9)) return {Kind::Digit};
    if (In(c, 0x7EB, 0x7F3)) return {Kind::Mark};
    return Letter(kNko);
  }
  if (In(c, 0x8A0, 0x8FF)) return ClassifyArabic(c);
  return Letter(kOtherBlocks + (c >> 7));
}

CharClass ClassifyCjkSymbols(char32_t c) {
  if (In(c, 0x3005, 0x3007) || In(c, 0x3021, 0x3029) || In(c, 0x3031, 0x3035) ||
      In(c, 0x303B, 0x303C))
    return Letter(kHan);  // 々, 〆, 〇 and the like are parts of words
  return {Kind::Separator};
}

CharClass ClassifyFullAndHalfWidth(char32_t c) {
  if (In(c, 0xFF10, 0xFF19)) return {Kind::Digit};
  if (In(c, 0xFF21, 0xFF3A) || In(c, 0xFF41, 0xFF5A)) return Letter(kLatin);
  if (In(c, 0xFF66, 0xFF9F)) return Letter(kHalfKana);
  if (In(c, 0xFFA0, 0xFFDC)) return Letter(kHangul);
  if (In(c, 0xFFE0, 0xFFEE)) return {Kind::Neutral};
  return {Kind::Separator};  // full-width punctuation, ｡｢｣､･
}

CharClass ClassifyFromU0900(char32_t c) {
  if (In(c, 0x1100, 0x11FF) || In(c, 0xA960, 0xA97F) || In(c, 0xAC00, 0xD7FF))
    return Letter(kHangul);
  if (In(c, 0x1AB0, 0x1AFF) || In(c, 0x1DC0, 0x1DFF) || In(c, 0x20D0, 0x20FF) ||
      In(c, 0xFE00, 0xFE0F) || In(c, 0xFE20, 0xFE2F))
    return {Kind::Mark};
  if (In(c, 0x1E00, 0x1EFF) || In(c, 0x2C60, 0x2C7F) || In(c, 0xA720, 0xA7FF) ||
      In(c, 0xFB00, 0xFB06))
    return Letter(kLatin);
  if (In(c, 0x1F00, 0x1FFF)) return Letter(kGreek);
  // Bidirectional overrides turn how a name shows: no name of a person's.
  if (In(c, 0x202A, 0x202E) || In(c, 0x2066, 0x2069)) return {Kind::Odd};
  if (c == 0x200C || c == 0x200D) return {Kind::Neutral};  // joiners, inside words
  if (In(c, 0x2000, 0x206F) || In(c, 0x2E00, 0x2E7F) || In(c, 0xFE10, 0xFE6F))
    return {Kind::Separator};
  if (In(c, 0x2500, 0x259F)) return {Kind::Odd};  // box drawing
  if (In(c, 0x2070, 0x2BFF) || In(c, 0x3200, 0x33FF) || In(c, 0x4DC0, 0x4DFF))
    return {Kind::Neutral};
  if (In(c, 0x2E80, 0x2FDF) || In(c, 0x3100, 0x312F) || In(c, 0x3190, 0x31EF) ||
      In(c, 0x3400, 0x4DBF) || In(c, 0x4E00, 0x9FFF) || In(c, 0xF900, 0xFAFF))
    return Letter(kHan);
  if (In(c, 0x3000, 0x303F)) return ClassifyCjkSymbols(c);
  if (c == 0x3099 || c == 0x309A) return {Kind::Mark};
  if (c == 0x30FB) return {Kind::Separator};  // ・
  if (In(c, 0x3040, 0x30FF) || In(c, 0x31F0, 0x31FF)) return Letter(kKana);
  if (In(c, 0x3130, 0x318F)) return Letter(kHangul);
  if (In(c, 0xE000, 0xF8FF) || c == 0xFEFF || c >= 0xFFF0) return {Kind::Odd};
  if (In(c, 0xFB1D, 0xFB4F)) return Letter(kHebrew);
  if (In(c, 0xFB50, 0xFDFF) || In(c, 0xFE70, 0xFEFE)) return Letter(kArabic);
  if (In(c, 0xFF00, 0xFFEF)) return ClassifyFullAndHalfWidth(c);
  return Letter(kOtherBlocks + (c >> 7));
}

CharClass Classify(char32_t c) {
  if (c < 0x80) return ClassifyAscii(c);
  if (c < 0x900) return ClassifyTwoByteRange(c);
  if (c < 0x10000) return ClassifyFromU0900(c);
  if (In(c, 0x1F000, 0x1FAFF)) return {Kind::Neutral};  // emoji
  if (In(c, 0xE0000, 0xE01EF)) return {Kind::Mark};     // emoji tags, variation selectors
  if (In(c, 0x20000, 0x3FFFF)) return Letter(kHan);
  if (c >= 0xF0000) return {Kind::Odd};  // private use
  return Letter(kOtherBlocks + (c >> 7));
}

bool IsEastAsianOrLatin(std::uint32_t script) {
  return script == kLatin || script == kKana || script == kHalfKana || script == kHan ||
         script == kHangul;
}

// The scripts of one word of a name.
class NameWord {
 public:
  void Add(const CharClass& c) {
    if (c.kind == Kind::Sign) hasSign_ = true;
    if (c.kind != Kind::Letter) return;
    if (IsEastAsianOrLatin(c.script)) {
      hasLatinOrEastAsian_ = true;
    } else if (other_ == kNoScript) {
      other_ = c.script;
    } else if (other_ != c.script) {
      twoOthers_ = true;
    }
  }
  // Latin, kana, kanji and hangul meet in words; every other script keeps
  // a word to itself, and a Latin-1 sign goes with Western text only.
  bool Plausible() const {
    if (twoOthers_) return false;
    return other_ == kNoScript || (!hasLatinOrEastAsian_ && !hasSign_);
  }

 private:
  std::uint32_t other_ = kNoScript;
  bool twoOthers_ = false;
  bool hasLatinOrEastAsian_ = false;
  bool hasSign_ = false;
};

constexpr int kMostMarksOnALetter = 4;

bool IsSmallHalfKanaOrLongMark(char32_t c) {
  return In(c, 0xFF67, 0xFF70);  // ｧ to ｯ, and ｰ
}

// Which half-width katakana take the voiced ﾞ and the half-voiced ﾟ.
bool TakesVoicedMark(char32_t before, char32_t mark) {
  if (mark == 0xFF9F) return In(before, 0xFF8A, 0xFF8E);
  return before == 0xFF66 || before == 0xFF73 || In(before, 0xFF76, 0xFF84) ||
         In(before, 0xFF8A, 0xFF8E) || before == 0xFF9C;
}

// One word of a code page 932 reading: its run of half-width katakana
// must be longer than one letter where it meets other letters, and meets
// no Latin letter.
class JapaneseWord {
 public:
  bool Add(char32_t c, const CharClass& k) {
    if (k.kind != Kind::Letter) {
      if (!EndRun(false)) return false;
      previous_ = k;
      return true;
    }
    if (k.script == kHalfKana) {
      if (c == 0xFF9E || c == 0xFF9F) {
        if (run_ == 0 || !TakesVoicedMark(previousChar_, c)) return false;
      } else if (IsSmallHalfKanaOrLongMark(c) && run_ == 0 && previous_.kind != Kind::Letter) {
        return false;
      }
      if (run_ == 0) {
        // Half-width katakana never share a word with Latin letters in
        // a name; UTF-8 accented Latin read as code page 932 does ("cafﾃｩ").
        if (previous_.kind == Kind::Letter && previous_.script == kLatin) return false;
        runAfterLetter_ = previous_.kind == Kind::Letter;
      }
      ++run_;
    } else if ((run_ > 0 && k.script == kLatin) || !EndRun(true)) {
      return false;
    }
    previous_ = k;
    previousChar_ = c;
    return true;
  }
  // Ends the word, or the run of half-width katakana before another letter.
  bool EndRun(bool letterFollows) {
    const bool lone = run_ == 1 && (runAfterLetter_ || letterFollows);
    run_ = 0;
    return !lone;
  }

 private:
  int run_ = 0;
  bool runAfterLetter_ = false;
  CharClass previous_{Kind::Separator};
  char32_t previousChar_ = 0;
};

}  // namespace

bool IsPlausibleName(std::string_view utf8) {
  NameWord word;
  CharClass previous{Kind::Separator};
  int marks = 0;
  for (std::size_t i = 0; i < utf8.size();) {
    auto cp = platform::NextCodePoint(utf8, i);
    if (!cp) return false;
    const CharClass c = Classify(*cp);
    switch (c.kind) {
      case Kind::Odd:
        return false;
      case Kind::Separator:
        if (!word.Plausible()) return false;
        word = NameWord();
        break;
      case Kind::Mark:
        if ((previous.kind != Kind::Letter && previous.kind != Kind::Neutral) ||
            ++marks > kMostMarksOnALetter)
          return false;
        continue;  // the letter it sits on stays the one before
      default:
        word.Add(c);
        break;
    }
    previous = c;
    marks = 0;
  }
  return word.Plausible();
}

bool IsPlausibleJapanese(std::string_view utf8) {
  JapaneseWord word;
  bool japanese = false;
  for (std::size_t i = 0; i < utf8.size();) {
    auto cp = platform::NextCodePoint(utf8, i);
    if (!cp) return false;
    const CharClass c = Classify(*cp);
    if (c.kind == Kind::Odd) return false;
    if (c.kind == Kind::Separator) {
      if (!word.EndRun(false)) return false;
      word = JapaneseWord();
      continue;
    }
    if (c.kind == Kind::Letter && (c.script == kKana || c.script == kHalfKana || c.script == kHan))
      japanese = true;
    if (!word.Add(*cp, c)) return false;
  }
  return japanese && word.EndRun(false);
}

}  // namespace storage
