// SPDX-License-Identifier: MIT
// The characters the printer answers for without ICU: ICU's own answers for
// each of them, and the one left-to-right run its bidirectional algorithm
// gives for lines made of them.
#include <unicode/ubidi.h>
#include <unicode/uchar.h>

#include <algorithm>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/freetype/text_runs.h"
#include "platform/utf8.h"

namespace {

using platform::freetype::IsPlainLeftToRight;
using platform::freetype::JoinsPrevious;
using platform::freetype::TextRun;
using platform::freetype::VisualRuns;
using platform::freetype::WantsColour;

std::vector<char32_t> PlainCharacters() {
  std::vector<char32_t> plain;
  for (char32_t code = 0; code <= 0x10FFFF; ++code) {
    if (IsPlainLeftToRight(code)) plain.push_back(code);
  }
  return plain;
}

bool NeutralOrLeftToRight(UChar32 c) {
  switch (u_charDirection(c)) {
    case U_LEFT_TO_RIGHT:
    case U_EUROPEAN_NUMBER:
    case U_EUROPEAN_NUMBER_SEPARATOR:
    case U_EUROPEAN_NUMBER_TERMINATOR:
    case U_COMMON_NUMBER_SEPARATOR:
    case U_OTHER_NEUTRAL:
    case U_WHITE_SPACE_NEUTRAL:
    case U_BLOCK_SEPARATOR:
    case U_SEGMENT_SEPARATOR:
    case U_BOUNDARY_NEUTRAL:
      return true;
    default:
      return false;
  }
}

TEST(PlainTextRuns, IcuAgreesForEveryCharacterAnsweredWithoutIt) {
  const std::vector<char32_t> plain = PlainCharacters();
  ASSERT_FALSE(plain.empty());
  for (const char32_t code : plain) {
    const auto c = static_cast<UChar32>(code);
    SCOPED_TRACE(testing::Message() << "U+" << std::hex << static_cast<unsigned>(code));
    EXPECT_TRUE(NeutralOrLeftToRight(c));
    EXPECT_EQ(U_GET_GC_MASK(c) & U_GC_M_MASK, 0u);
    EXPECT_FALSE(u_hasBinaryProperty(c, UCHAR_VARIATION_SELECTOR));
    EXPECT_FALSE(u_hasBinaryProperty(c, UCHAR_EMOJI_MODIFIER));
    EXPECT_FALSE(u_hasBinaryProperty(c, UCHAR_EMOJI_PRESENTATION));
    EXPECT_FALSE(u_hasBinaryProperty(c, UCHAR_JOIN_CONTROL));
  }
}

TEST(PlainTextRuns, TheCommonScriptsAreAnsweredWithoutIcu) {
  for (const char32_t code :
       {U'a', U'Z', U'é', U'ß', U'/', U'.', U'あ', U'ア', U'ー', U'漢', U'　', U'、', U'Ａ', U'ｱ'})
    EXPECT_TRUE(IsPlainLeftToRight(code)) << static_cast<unsigned>(code);
  // Marks, right-to-left letters, joiners, selectors and emoji go to ICU.
  for (const char32_t code : {U'\u0301', U'\u05D0', U'\u0627', U'\u200D', U'\u3099', U'\u302A',
                              U'\uFE0F', U'\U0001F600', U'\u231A', U'\u0E01'})
    EXPECT_FALSE(IsPlainLeftToRight(code)) << static_cast<unsigned>(code);
}

struct BidiCloser {
  void operator()(UBiDi* bidi) const { ubidi_close(bidi); }
};

// ICU's runs of a line of characters of the Basic Multilingual Plane.
int IcuRuns(const std::u32string& line, bool& rightToLeft) {
  std::u16string units(line.begin(), line.end());
  UErrorCode status = U_ZERO_ERROR;
  std::unique_ptr<UBiDi, BidiCloser> bidi(ubidi_open());
  ubidi_setPara(bidi.get(), reinterpret_cast<const UChar*>(units.data()),
                static_cast<int32_t>(units.size()), UBIDI_DEFAULT_LTR, nullptr, &status);
  const int32_t count = ubidi_countRuns(bidi.get(), &status);
  EXPECT_TRUE(U_SUCCESS(status));
  int32_t start = 0, length = 0;
  rightToLeft = count > 0 && ubidi_getVisualRun(bidi.get(), 0, &start, &length) == UBIDI_RTL;
  return count;
}

TEST(PlainTextRuns, LinesOfPlainCharactersAreOneLeftToRightRunAsIcuOrdersThem) {
  const std::vector<char32_t> plain = PlainCharacters();
  std::mt19937 random(18);
  std::uniform_int_distribution<std::size_t> pick(0, plain.size() - 1);
  std::vector<std::u32string> lines = {platform::DecodeUtf8("スキンチェンジ"),
                                       platform::DecodeUtf8("2027年1月4日 (月) 12:00"),
                                       platform::DecodeUtf8("/usr/share/doc/a-b_c/README.txt")};
  for (int n = 0; n < 300; ++n) {
    std::u32string line;
    for (int i = 0; i < 1 + n % 24; ++i) line.push_back(plain[pick(random)]);
    lines.push_back(line);
  }
  for (const std::u32string& line : lines) {
    bool rightToLeft = true;
    EXPECT_EQ(IcuRuns(line, rightToLeft), 1);
    EXPECT_FALSE(rightToLeft);
    const std::vector<TextRun> runs =
        VisualRuns(line, std::vector<platform::freetype::FaceFile*>(line.size()));
    std::size_t covered = 0;
    for (const TextRun& run : runs) {
      EXPECT_FALSE(run.rightToLeft);
      EXPECT_EQ(run.start, covered);
      covered += run.length;
    }
    EXPECT_EQ(covered, line.size());
    for (std::size_t at = 0; at < line.size(); ++at) {
      EXPECT_FALSE(JoinsPrevious(line[at]));
      EXPECT_FALSE(WantsColour(line, at));
    }
  }
}

// ICU's runs of a line, in visual order: start and direction each.
std::vector<std::pair<int32_t, bool>> IcuVisualRuns(const std::u32string& line) {
  std::u16string units(line.begin(), line.end());
  UErrorCode status = U_ZERO_ERROR;
  std::unique_ptr<UBiDi, BidiCloser> bidi(ubidi_open());
  ubidi_setPara(bidi.get(), reinterpret_cast<const UChar*>(units.data()),
                static_cast<int32_t>(units.size()), UBIDI_DEFAULT_LTR, nullptr, &status);
  std::vector<std::pair<int32_t, bool>> runs;
  const int32_t count = ubidi_countRuns(bidi.get(), &status);
  for (int32_t i = 0; U_SUCCESS(status) && i < count; ++i) {
    int32_t start = 0, length = 0;
    const bool rightToLeft = ubidi_getVisualRun(bidi.get(), i, &start, &length) == UBIDI_RTL;
    runs.emplace_back(start, rightToLeft);
  }
  EXPECT_TRUE(U_SUCCESS(status));
  return runs;
}

// A hint sets a plain name between isolates: ICU raises the name's level
// but keeps every run left to right in the line's own order, so the one
// run drawn without ICU looks the same. A right-to-left isolate is not
// answered without ICU: its neutrals would turn.
TEST(PlainTextRuns, PlainNamesBetweenLeftToRightIsolatesKeepTheirOrder) {
  for (const char* text : {"「\u2068notes.txt\u2069」 をオープンする ", "Open “\u2068a b.\u2069” ",
                           "\u2066x\u2068(1)\u2069y\u2069", "「\u2068\u2069」", "\u2069a"}) {
    const std::u32string line = platform::DecodeUtf8(text);
    int32_t last = -1;
    for (const auto& [start, rightToLeft] : IcuVisualRuns(line)) {
      EXPECT_FALSE(rightToLeft) << text;
      EXPECT_GT(start, last) << text;
      last = start;
    }
    const std::vector<TextRun> runs =
        VisualRuns(line, std::vector<platform::freetype::FaceFile*>(line.size()));
    std::size_t covered = 0;
    for (const TextRun& run : runs) {
      EXPECT_FALSE(run.rightToLeft) << text;
      EXPECT_EQ(run.start, covered) << text;
      covered += run.length;
    }
    EXPECT_EQ(covered, line.size()) << text;
  }
  // "a", then "b." turned: the full stop is drawn left of the b.
  const std::u32string turned = platform::DecodeUtf8("a\u2067b.\u2069");
  const std::vector<TextRun> runs =
      VisualRuns(turned, std::vector<platform::freetype::FaceFile*>(turned.size()));
  EXPECT_TRUE(
      std::any_of(runs.begin(), runs.end(), [](const TextRun& run) { return run.rightToLeft; }));
}

TEST(PlainTextRuns, AnEmojiSelectorStillAsksForColourAfterAPlainCharacter) {
  const std::u32string line = U"a\uFE0F b\uFE0E";
  EXPECT_TRUE(WantsColour(line, 0));
  EXPECT_FALSE(WantsColour(line, 3));
  EXPECT_TRUE(JoinsPrevious(U'\uFE0F'));
}

}  // namespace
