// SPDX-License-Identifier: MIT
#include "platform/freetype/text_runs.h"

#include <unicode/ubidi.h>
#include <unicode/uchar.h>
#include <unicode/utf16.h>

#include <algorithm>
#include <memory>

namespace platform::freetype {

namespace {

constexpr char32_t kTextSelector = 0xFE0E;
constexpr char32_t kEmojiSelector = 0xFE0F;

bool IsRealScript(hb_script_t script) {
  return script != HB_SCRIPT_COMMON && script != HB_SCRIPT_INHERITED && script != HB_SCRIPT_UNKNOWN;
}

// Each character's script, those of none taking the script before them
// (at the start, the first one after).
std::vector<hb_script_t> ScriptsOf(const std::u32string& line) {
  hb_unicode_funcs_t* unicode = hb_unicode_funcs_get_default();
  std::vector<hb_script_t> scripts(line.size(), HB_SCRIPT_COMMON);
  hb_script_t last = HB_SCRIPT_COMMON;
  for (std::size_t i = 0; i < line.size(); ++i) {
    const hb_script_t own = hb_unicode_script(unicode, line[i]);
    if (IsRealScript(own)) last = own;
    scripts[i] = IsRealScript(own) ? own : last;
  }
  const auto first = std::find_if(scripts.begin(), scripts.end(), IsRealScript);
  if (first != scripts.end()) std::fill(scripts.begin(), first, *first);
  return scripts;
}

// Whether the line has only characters left to right or of no direction,
// for which the bidirectional algorithm gives one run at level 0.
// Left-to-right isolates around such characters (the names the hint sets
// between first-strong isolates) raise their level but leave them in the
// same order and direction: drawn as one run, they look the same.
bool AllPlain(const std::u32string& line) {
  return std::all_of(line.begin(), line.end(), [](char32_t code) {
    return IsPlainLeftToRight(code) || code == 0x2066 || code == 0x2068 || code == 0x2069;
  });
}

struct LevelRun {
  std::size_t start = 0;
  std::size_t length = 0;
  bool rightToLeft = false;
};

struct BidiCloser {
  void operator()(UBiDi* bidi) const { ubidi_close(bidi); }
};

// The runs of one embedding level, in visual order, in code points.
std::vector<LevelRun> LevelRuns(const std::u32string& line) {
  // Most lines (file names, the menu's and the hint's texts) need none of
  // ICU's bidirectional tables, whose pages would stay in memory.
  if (AllPlain(line)) {
    if (line.empty()) return {};
    return {{0, line.size(), false}};
  }
  std::u16string units;
  std::vector<std::size_t> pointOf;  // the code point each UTF-16 unit belongs to
  for (std::size_t i = 0; i < line.size(); ++i) {
    const char32_t code = line[i] > 0x10FFFF ? 0xFFFD : line[i];
    if (code > 0xFFFF) {
      units.push_back(static_cast<char16_t>(U16_LEAD(code)));
      units.push_back(static_cast<char16_t>(U16_TRAIL(code)));
      pointOf.insert(pointOf.end(), 2, i);
    } else {
      units.push_back(static_cast<char16_t>(code));
      pointOf.push_back(i);
    }
  }
  pointOf.push_back(line.size());
  std::vector<LevelRun> runs;
  UErrorCode status = U_ZERO_ERROR;
  std::unique_ptr<UBiDi, BidiCloser> bidi(ubidi_open());
  if (bidi != nullptr) {
    ubidi_setPara(bidi.get(), reinterpret_cast<const UChar*>(units.data()),
                  static_cast<int32_t>(units.size()), UBIDI_DEFAULT_LTR, nullptr, &status);
  }
  const int32_t count = U_SUCCESS(status) && bidi ? ubidi_countRuns(bidi.get(), &status) : 0;
  for (int32_t i = 0; U_SUCCESS(status) && i < count; ++i) {
    int32_t start = 0, length = 0;
    const UBiDiDirection direction = ubidi_getVisualRun(bidi.get(), i, &start, &length);
    const std::size_t first = pointOf[static_cast<std::size_t>(start)];
    const std::size_t end = pointOf[static_cast<std::size_t>(start + length)];
    runs.push_back({first, end - first, direction == UBIDI_RTL});
  }
  if (runs.empty() && !line.empty()) runs.push_back({0, line.size(), false});
  return runs;
}

}  // namespace

bool IsPlainLeftToRight(char32_t code) {
  // Latin up to the combining marks; CJK punctuation up to its tone marks;
  // the kana but for their two combining sound marks; the unified
  // ideographs; the full- and half-width forms.
  return code < 0x300 || (code >= 0x3000 && code <= 0x3029) ||
         (code >= 0x3041 && code <= 0x30FF && code != 0x3099 && code != 0x309A) ||
         (code >= 0x4E00 && code <= 0x9FFF) || (code >= 0xFF01 && code <= 0xFFEE);
}

std::vector<TextRun> VisualRuns(const std::u32string& line, const std::vector<FaceFile*>& faces) {
  const std::vector<hb_script_t> scripts = ScriptsOf(line);
  std::vector<TextRun> runs;
  for (const LevelRun& level : LevelRuns(line)) {
    std::vector<TextRun> pieces;
    for (std::size_t i = level.start; i < level.start + level.length; ++i) {
      if (!pieces.empty() && pieces.back().script == scripts[i] && pieces.back().face == faces[i]) {
        ++pieces.back().length;
      } else {
        pieces.push_back({i, 1, level.rightToLeft, scripts[i], faces[i]});
      }
    }
    // Right to left, the last piece in reading order is drawn first.
    if (level.rightToLeft) std::reverse(pieces.begin(), pieces.end());
    runs.insert(runs.end(), pieces.begin(), pieces.end());
  }
  return runs;
}

bool JoinsPrevious(char32_t code) {
  if (IsPlainLeftToRight(code)) return false;
  const auto c = static_cast<UChar32>(code);
  return (U_GET_GC_MASK(c) & U_GC_M_MASK) != 0 || code == 0x200C || code == 0x200D ||
         u_hasBinaryProperty(c, UCHAR_VARIATION_SELECTOR) ||
         u_hasBinaryProperty(c, UCHAR_EMOJI_MODIFIER) || (code >= 0xE0020 && code <= 0xE007F);
}

bool IsBidiControl(char32_t code) {
  return code == 0x061C || code == 0x200E || code == 0x200F || (code >= 0x202A && code <= 0x202E) ||
         (code >= 0x2066 && code <= 0x2069);
}

bool WantsColour(const std::u32string& line, std::size_t at) {
  const char32_t next = at + 1 < line.size() ? line[at + 1] : 0;
  if (next == kTextSelector) return false;
  if (next == kEmojiSelector) return true;
  // Asking ICU about emoji loads its emoji data, a page of it for each
  // question; these characters are never emoji by default.
  if (IsPlainLeftToRight(line[at])) return false;
  return u_hasBinaryProperty(static_cast<UChar32>(line[at]), UCHAR_EMOJI_PRESENTATION);
}

}  // namespace platform::freetype
