// SPDX-License-Identifier: MIT
#include "platform/win32/win32_shaped_line.h"

#include <algorithm>
#include <iterator>

namespace platform::win32 {

namespace {

constexpr const wchar_t* kFallbackFaces[] = {
    // Windows
    L"Segoe UI", L"Nirmala UI", L"Mangal", L"Leelawadee UI", L"Tahoma", L"Yu Gothic UI",
    L"Meiryo UI", L"MS PGothic", L"Microsoft YaHei UI", L"Malgun Gothic", L"SimSun-ExtB",
    L"Segoe UI Emoji", L"Segoe UI Symbol",
    // the faces of a Linux desktop, which Wine shows too; emoji from one in
    // outlines, as Wine draws no bitmap glyph (the colour emoji face's)
    L"Noto Sans", L"Noto Sans Arabic", L"Noto Sans Hebrew", L"Noto Sans Devanagari",
    L"Noto Sans Thai", L"Noto Sans CJK JP", L"IPAPGothic", L"Symbola", L"DejaVu Sans"};

// Past this many fonts of fallback faces (sizes times faces) they are made
// again rather than kept.
constexpr std::size_t kMostFonts = 64;

int CALLBACK NoteFace(const LOGFONTW*, const TEXTMETRICW*, DWORD, LPARAM found) {
  *reinterpret_cast<bool*>(found) = true;
  return 0;
}

bool Installed(HDC dc, const wchar_t* face) {
  LOGFONTW query{};
  query.lfCharSet = DEFAULT_CHARSET;
  lstrcpynW(query.lfFaceName, face, LF_FACESIZE);
  bool found = false;
  EnumFontFamiliesExW(dc, &query, NoteFace, reinterpret_cast<LPARAM>(&found), 0);
  return found;
}

// The character at a UTF-16 index: a pair of surrogates read as one, so
// that the planes' blocks (CJK Extension B, emoji) are told apart.
char32_t CodePointAt(const std::wstring& line, int at) {
  const auto index = static_cast<std::size_t>(at);
  const char32_t unit = line[index];
  if (IS_HIGH_SURROGATE(line[index]) && index + 1 < line.size() &&
      IS_LOW_SURROGATE(line[index + 1]))
    return 0x10000 + ((unit - 0xD800) << 10) + (static_cast<char32_t>(line[index + 1]) - 0xDC00);
  return unit;
}

bool StartsRightToLeft(const std::wstring& line) {
  std::vector<WORD> types(line.size());
  if (line.empty() ||
      !GetStringTypeW(CT_CTYPE2, line.c_str(), static_cast<int>(line.size()), types.data()))
    return false;
  // What lies within isolates says nothing of the line's own direction.
  int isolates = 0;
  for (std::size_t i = 0; i < line.size(); ++i) {
    const wchar_t unit = line[i];
    if (unit >= 0x2066 && unit <= 0x2068) {
      ++isolates;
    } else if (unit == 0x2069) {
      isolates = std::max(0, isolates - 1);
    } else if (isolates == 0 && types[i] == C2_LEFTTORIGHT) {
      return false;
    } else if (isolates == 0 && types[i] == C2_RIGHTTOLEFT) {
      return true;
    }
  }
  return false;
}

}  // namespace

std::wstring ComposedMarks(const std::wstring& line) {
  const std::size_t size = line.size();
  std::vector<WORD> types(size);
  if (line.empty() ||
      !GetStringTypeW(CT_CTYPE3, line.c_str(), static_cast<int>(size), types.data()))
    return line;
  std::wstring composed;
  composed.reserve(size);
  wchar_t buffer[32];
  std::size_t at = 0;
  while (at < size) {
    std::size_t base = at + 1;
    if (IS_HIGH_SURROGATE(line[at]) && base < size && IS_LOW_SURROGATE(line[base])) ++base;
    std::size_t end = base;
    while (end < size && (types[end] & C3_NONSPACING) && !IS_HIGH_SURROGATE(line[end]) &&
           !IS_LOW_SURROGATE(line[end]))
      ++end;
    const int length = static_cast<int>(end - at);
    if (end > base && length < 32) {
      const int made =
          NormalizeString(NormalizationC, line.c_str() + at, length, buffer, std::size(buffer));
      if (made > 0 && made < length) {
        composed.append(buffer, static_cast<std::size_t>(made));
        at = end;
        continue;
      }
    }
    composed.append(line, at, end - at);
    at = end;
  }
  return composed;
}

FallbackFaces::~FallbackFaces() {
  for (auto& [font, entry] : entries_) {
    ScriptFreeCache(&entry.cache);
    if (entry.owned) DeleteObject(entry.font);
  }
}

void FallbackFaces::Forget(HFONT primary) {
  auto drop = [this](HFONT font) {
    if (const auto entry = entries_.find(font); entry != entries_.end()) {
      ScriptFreeCache(&entry->second.cache);
      if (entry->second.owned) DeleteObject(entry->second.font);
      entries_.erase(entry);
    }
  };
  if (const auto found = candidates_.find(primary); found != candidates_.end()) {
    for (HFONT font : found->second) drop(font);
    candidates_.erase(found);
  }
  drop(primary);
  std::erase_if(answers_,
                [primary](const auto& answer) { return std::get<2>(answer.first) == primary; });
}

FallbackFaces::Entry& FallbackFaces::EntryFor(HFONT font, bool owned) {
  Entry& entry = entries_[font];
  entry.font = font;
  entry.owned = entry.owned || owned;
  return entry;
}

FallbackFaces::Face FallbackFaces::Primary(HFONT font) {
  Entry& entry = EntryFor(font, false);
  return {font, &entry.cache};
}

std::vector<FallbackFaces::Face> FallbackFaces::Candidates(HFONT primary) {
  auto found = candidates_.find(primary);
  if (found == candidates_.end()) {
    if (entries_.size() > kMostFonts) {
      // Start again; the surfaces' own fonts are not ours to delete.
      for (auto& [font, entry] : entries_) {
        ScriptFreeCache(&entry.cache);
        if (entry.owned) DeleteObject(entry.font);
      }
      entries_.clear();
      candidates_.clear();
      answers_.clear();
    }
    LOGFONTW logical{};
    GetObjectW(primary, sizeof logical, &logical);
    logical.lfCharSet = DEFAULT_CHARSET;
    std::vector<HFONT> fonts;
    HDC screen = GetDC(nullptr);
    for (const wchar_t* face : kFallbackFaces) {
      if (!Installed(screen, face)) continue;
      lstrcpynW(logical.lfFaceName, face, LF_FACESIZE);
      if (HFONT font = CreateFontIndirectW(&logical)) {
        EntryFor(font, true);
        fonts.push_back(font);
      }
    }
    ReleaseDC(nullptr, screen);
    found = candidates_.emplace(primary, std::move(fonts)).first;
  }
  std::vector<Face> faces;
  for (HFONT font : found->second) faces.push_back({font, &entries_[font].cache});
  return faces;
}

bool ShapedLine::ShapeItem(HDC dc, const std::wstring& line, int start, int end,
                           SCRIPT_ANALYSIS analysis, FallbackFaces::Face face, Run& run,
                           bool allowMissing) const {
  const int length = end - start;
  const int most = length * 3 / 2 + 16;
  run.face = face;
  run.analysis = analysis;
  run.glyphs.assign(static_cast<std::size_t>(most), 0);
  std::vector<WORD> clusters(static_cast<std::size_t>(length));
  std::vector<SCRIPT_VISATTR> visual(static_cast<std::size_t>(most));
  int count = 0;
  SelectObject(dc, face.font);
  HRESULT result = ScriptShape(dc, face.cache, line.c_str() + start, length, most, &run.analysis,
                               run.glyphs.data(), clusters.data(), visual.data(), &count);
  if (result == USP_E_SCRIPT_NOT_IN_FONT) {
    if (!allowMissing) return false;
    // Unshaped, the face's boxes at least.
    run.analysis.eScript = SCRIPT_UNDEFINED;
    result = ScriptShape(dc, face.cache, line.c_str() + start, length, most, &run.analysis,
                         run.glyphs.data(), clusters.data(), visual.data(), &count);
  }
  if (FAILED(result)) return false;
  run.glyphs.resize(static_cast<std::size_t>(count));
  if (!allowMissing) {
    SCRIPT_FONTPROPERTIES properties{};
    properties.cBytes = sizeof properties;
    if (SUCCEEDED(ScriptGetFontProperties(dc, face.cache, &properties)) &&
        std::find(run.glyphs.begin(), run.glyphs.end(), properties.wgDefault) != run.glyphs.end())
      return false;
  }
  run.advances.assign(run.glyphs.size(), 0);
  run.offsets.assign(run.glyphs.size(), GOFFSET{});
  ABC abc{};
  if (FAILED(ScriptPlace(dc, face.cache, run.glyphs.data(), count, visual.data(), &run.analysis,
                         run.advances.data(), run.offsets.data(), &abc)))
    return false;
  run.width = static_cast<int>(abc.abcA + abc.abcB + abc.abcC);
  return true;
}

ShapedLine::ShapedLine(HDC dc, HFONT font, const std::wstring& text, FallbackFaces& faces) {
  if (text.empty()) return;
  const std::wstring line = ComposedMarks(text);
  const int length = static_cast<int>(line.size());
  SCRIPT_CONTROL control{};
  SCRIPT_STATE state{};
  state.uBidiLevel = StartsRightToLeft(line) ? 1 : 0;
  std::vector<SCRIPT_ITEM> items(static_cast<std::size_t>(length) + 1);
  int count = 0;
  if (FAILED(ScriptItemize(line.c_str(), length, length, &control, &state, items.data(), &count)))
    return;
  HGDIOBJ old = SelectObject(dc, font);
  TEXTMETRICW metrics{};
  GetTextMetricsW(dc, &metrics);
  ascent_ = metrics.tmAscent;
  const FallbackFaces::Face primary = faces.Primary(font);
  std::vector<Run> logical;
  std::vector<BYTE> levels;
  for (int i = 0; i < count; ++i) {
    const int start = items[static_cast<std::size_t>(i)].iCharPos;
    const int end = items[static_cast<std::size_t>(i) + 1].iCharPos;
    const SCRIPT_ANALYSIS analysis = items[static_cast<std::size_t>(i)].a;
    Run run;
    bool shaped = ShapeItem(dc, line, start, end, analysis, primary, run, false);
    if (!shaped) {
      const auto key = std::make_tuple(static_cast<int>(analysis.eScript),
                                       static_cast<int>(CodePointAt(line, start) >> 7), font);
      auto& answers = faces.Answers();
      if (const auto known = answers.find(key); known != answers.end()) {
        if (known->second != nullptr)
          shaped =
              ShapeItem(dc, line, start, end, analysis, faces.Primary(known->second), run, true);
      } else {
        HFONT chosen = nullptr;
        for (const FallbackFaces::Face& candidate : faces.Candidates(font)) {
          if (ShapeItem(dc, line, start, end, analysis, candidate, run, false)) {
            chosen = candidate.font;
            shaped = true;
            break;
          }
        }
        faces.Answers()[key] = chosen;
      }
    }
    if (!shaped && !ShapeItem(dc, line, start, end, analysis, primary, run, true)) {
      SelectObject(dc, old);
      return;
    }
    levels.push_back(static_cast<BYTE>(analysis.s.uBidiLevel));
    width_ += run.width;
    logical.push_back(std::move(run));
  }
  SelectObject(dc, old);
  std::vector<int> visualToLogical(logical.size());
  if (FAILED(ScriptLayout(static_cast<int>(logical.size()), levels.data(), visualToLogical.data(),
                          nullptr)))
    return;
  for (const int index : visualToLogical)
    visual_.push_back(std::move(logical[static_cast<std::size_t>(index)]));
  valid_ = true;
}

void ShapedLine::Draw(HDC dc, int x, int y) const {
  HGDIOBJ old = GetCurrentObject(dc, OBJ_FONT);
  const UINT align = SetTextAlign(dc, TA_BASELINE | TA_LEFT | TA_NOUPDATECP);
  int pen = x;
  for (const Run& run : visual_) {
    SelectObject(dc, run.face.font);
    ScriptTextOut(dc, run.face.cache, pen, y + ascent_, 0, nullptr, &run.analysis, nullptr, 0,
                  run.glyphs.data(), static_cast<int>(run.glyphs.size()), run.advances.data(),
                  nullptr, run.offsets.data());
    pen += run.width;
  }
  SetTextAlign(dc, align);
  SelectObject(dc, old);
}

}  // namespace platform::win32
