// SPDX-License-Identifier: MIT
#include "platform/win32/win32_shaped_line.h"

#include <algorithm>
#include <iterator>

#include "platform/win32/win32_text.h"

namespace platform::win32 {

namespace {

constexpr const wchar_t* kFallbackFaces[] = {
    // Windows
    L"Segoe UI", L"Nirmala UI", L"Mangal", L"Leelawadee UI", L"Tahoma", L"Yu Gothic UI",
    L"Meiryo UI", L"MS PGothic", L"Microsoft YaHei UI", L"Malgun Gothic", L"SimSun-ExtB",
    L"Segoe UI Emoji", L"Segoe UI Symbol",
    // the faces of a Linux desktop, which Wine shows too; emoji from the
    // colour one, whose pictures are read from its tables (GDI draws none
    // of them), else from one in outlines
    L"Noto Sans", L"Noto Sans Arabic", L"Noto Sans Hebrew", L"Noto Sans Devanagari",
    L"Noto Sans Thai", L"Noto Sans CJK JP", L"IPAPGothic", L"Noto Color Emoji", L"Symbola",
    L"DejaVu Sans"};

// Past this many fonts of fallback faces (sizes times faces) they are made
// again rather than kept.
constexpr std::size_t kMostFonts = 64;
// Past this many items that no face has, they are asked for again.
constexpr std::size_t kMostUnshaped = 256;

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

bool VariationSelector(char32_t c) {
  return c == 0xFE0E || c == 0xFE0F;
}
bool SkinTone(char32_t c) {
  return c >= 0x1F3FB && c <= 0x1F3FF;
}
bool RegionalIndicator(char32_t c) {
  return c >= 0x1F1E6 && c <= 0x1F1FF;
}
bool Tag(char32_t c) {
  return c >= 0xE0020 && c <= 0xE007F;
}
bool KeycapBase(char32_t c) {
  return (c >= U'0' && c <= U'9') || c == U'#' || c == U'*';
}
// The blocks of pictographs: arrows, technical and miscellaneous symbols,
// dingbats, and the planes' symbols and pictographs.
bool Pictograph(char32_t c) {
  return (c >= 0x2190 && c <= 0x21FF) || (c >= 0x2300 && c <= 0x23FF) ||
         (c >= 0x2600 && c <= 0x27BF) || (c >= 0x2B00 && c <= 0x2BFF) || c == 0x00A9 ||
         c == 0x00AE || c == 0x203C || c == 0x2049 || c == 0x2122 || c == 0x2139 || c == 0x3030 ||
         c == 0x303D || c == 0x3297 || c == 0x3299 ||
         (c >= 0x1F000 && c <= 0x1FAFF && !SkinTone(c));
}

int UnitsOf(char32_t c) {
  return c >= 0x10000 ? 2 : 1;
}

// The end of the emoji sequence at at (an emoji with its selector, skin
// tone and tags, joined to the next by ZWJ; a flag's pair of letters; a
// keycap), or at itself when none starts there; colour tells whether it
// asks for a picture: not a lone symbol of text presentation, as ☺ or ©
// are without a selector.
int EmojiSequenceEnd(const std::wstring& line, int at, bool& colour) {
  const int size = static_cast<int>(line.size());
  auto code = [&line](int i) { return CodePointAt(line, i); };
  colour = false;
  int end = at;
  bool text = false;
  for (;;) {
    if (end >= size) break;
    const char32_t first = code(end);
    int next = end + UnitsOf(first);
    if (RegionalIndicator(first) && next < size && RegionalIndicator(code(next))) {
      next += 2;
      colour = true;
    } else if (KeycapBase(first)) {
      int cap = next;
      if (cap < size && VariationSelector(code(cap))) ++cap;
      if (cap >= size || code(cap) != 0x20E3) break;
      next = cap + 1;
      colour = true;
    } else if (Pictograph(first)) {
      colour = colour || first >= 0x1F000;
      if (next < size && VariationSelector(code(next))) {
        colour = colour || code(next) == 0xFE0F;
        text = text || code(next) == 0xFE0E;
        ++next;
      }
      if (next < size && SkinTone(code(next))) {
        next += 2;
        colour = true;
      }
      while (next < size && Tag(code(next))) next += 2;
    } else {
      break;
    }
    end = next;
    // A joiner joins only what follows it.
    if (end + 1 < size && line[static_cast<std::size_t>(end)] == 0x200D &&
        Pictograph(code(end + 1))) {
      colour = true;
      ++end;
      continue;
    }
    break;
  }
  colour = colour && !text;
  return end;
}

// The line's pieces to shape: Uniscribe's items, with each emoji sequence
// that asks for a picture made one piece of its own (Uniscribe may cut it
// between its selector, its joiner and the next emoji).
struct Piece {
  int start = 0;
  int end = 0;
  SCRIPT_ANALYSIS analysis{};
  bool emoji = false;
};

std::vector<Piece> Pieces(const std::wstring& line, const std::vector<SCRIPT_ITEM>& items,
                          int count) {
  const int size = static_cast<int>(line.size());
  std::vector<Piece> pieces;
  int item = 0;
  int at = 0;
  while (at < size) {
    while (item + 1 < count && items[static_cast<std::size_t>(item) + 1].iCharPos <= at) ++item;
    bool colour = false;
    const int sequence = EmojiSequenceEnd(line, at, colour);
    if (colour) {
      pieces.push_back({at, sequence, items[static_cast<std::size_t>(item)].a, true});
      at = sequence;
      continue;
    }
    // Up to the item's end or the next emoji sequence, whichever is first.
    const int itemEnd = items[static_cast<std::size_t>(item) + 1].iCharPos;
    int end = at + UnitsOf(CodePointAt(line, at));
    while (end < itemEnd) {
      bool next = false;
      EmojiSequenceEnd(line, end, next);
      if (next) break;
      end += UnitsOf(CodePointAt(line, end));
    }
    end = std::min(end, itemEnd);
    pieces.push_back({at, end, items[static_cast<std::size_t>(item)].a, false});
    at = end;
  }
  return pieces;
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
  std::erase_if(unshaped_, [primary](const auto& item) { return item.second == primary; });
}

bool FallbackFaces::Unshaped(const std::wstring& item, HFONT primary) const {
  return unshaped_.count({item, primary}) != 0;
}

void FallbackFaces::NoteUnshaped(const std::wstring& item, HFONT primary) {
  if (unshaped_.size() >= kMostUnshaped) unshaped_.clear();
  unshaped_.emplace(item, primary);
}

FallbackFaces::Entry& FallbackFaces::EntryFor(HFONT font, bool owned) {
  Entry& entry = entries_[font];
  entry.font = font;
  entry.owned = entry.owned || owned;
  return entry;
}

ColourGlyphs* FallbackFaces::Colour(HDC dc, HFONT font) {
  Entry& entry = EntryFor(font, false);
  if (!entry.colourRead) {
    entry.colourRead = true;
    HGDIOBJ old = SelectObject(dc, font);
    entry.colour = ColourGlyphs::Read(dc);
    SelectObject(dc, old);
  }
  return entry.colour.get();
}

FallbackFaces::Face FallbackFaces::Primary(HFONT font) {
  Entry& entry = EntryFor(font, false);
  return {font, &entry.cache};
}

std::vector<FallbackFaces::Face> FallbackFaces::Candidates(HFONT primary) {
  auto found = candidates_.find(primary);
  if (found == candidates_.end()) {
    if (entries_.size() > kMostFonts) {
      // Start again with the fallback faces. The surfaces' own fonts are
      // not ours to delete, and a line being shaped holds their caches.
      for (auto entry = entries_.begin(); entry != entries_.end();) {
        if (!entry->second.owned) {
          ++entry;
          continue;
        }
        ScriptFreeCache(&entry->second.cache);
        DeleteObject(entry->second.font);
        entry = entries_.erase(entry);
      }
      candidates_.clear();
      answers_.clear();
      unshaped_.clear();
    }
    LOGFONTW logical{};
    GetObjectW(primary, sizeof logical, &logical);
    logical.lfCharSet = DEFAULT_CHARSET;
    std::vector<HFONT> fonts;
    for (const wchar_t* face : kFallbackFaces) {
      if (!FaceInstalled(face)) continue;
      lstrcpynW(logical.lfFaceName, face, LF_FACESIZE);
      if (HFONT font = CreateFontIndirectW(&logical)) {
        EntryFor(font, true);
        fonts.push_back(font);
      }
    }
    found = candidates_.emplace(primary, std::move(fonts)).first;
  }
  std::vector<Face> faces;
  for (HFONT font : found->second) faces.push_back({font, &entries_[font].cache});
  return faces;
}

bool ShapedLine::ShapeItem(HDC dc, const std::wstring& line, int start, int end,
                           SCRIPT_ANALYSIS analysis, FallbackFaces::Face face, FallbackFaces& faces,
                           Run& run, bool allowMissing) const {
  if (ColourGlyphs* colour = faces.Colour(dc, face.font)) {
    // The selectors only ask for the picture; the face maps them to no glyph.
    std::wstring text;
    for (int i = start; i < end; ++i) {
      const wchar_t unit = line[static_cast<std::size_t>(i)];
      if (!VariationSelector(unit)) text += unit;
    }
    return !text.empty() && ShapeInColour(dc, text, analysis, face, *colour, run, allowMissing);
  }
  const int length = end - start;
  const int most = length * 3 / 2 + 16;
  run.face = face;
  run.colour = nullptr;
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
  if (!allowMissing && HasDefaultGlyph(dc, face, run.glyphs)) return false;
  run.advances.assign(run.glyphs.size(), 0);
  run.offsets.assign(run.glyphs.size(), GOFFSET{});
  ABC abc{};
  if (FAILED(ScriptPlace(dc, face.cache, run.glyphs.data(), count, visual.data(), &run.analysis,
                         run.advances.data(), run.offsets.data(), &abc)))
    return false;
  run.width = static_cast<int>(abc.abcA + abc.abcB + abc.abcC);
  return true;
}

// The face's glyphs joined into its ligatures and placed by the pictures'
// own advances at the primary face's size: the face's GDI metrics are
// those of its one large strike.
bool ShapedLine::ShapeInColour(HDC dc, const std::wstring& text, SCRIPT_ANALYSIS analysis,
                               FallbackFaces::Face face, ColourGlyphs& colour, Run& run,
                               bool allowMissing) const {
  const int length = static_cast<int>(text.size());
  const int most = length * 3 / 2 + 16;
  run.face = face;
  run.colour = &colour;
  run.analysis = analysis;
  std::vector<WORD> glyphs(static_cast<std::size_t>(most));
  std::vector<WORD> clusters(static_cast<std::size_t>(length));
  std::vector<SCRIPT_VISATTR> visual(static_cast<std::size_t>(most));
  int count = 0;
  SelectObject(dc, face.font);
  if (FAILED(ScriptShape(dc, face.cache, text.c_str(), length, most, &run.analysis, glyphs.data(),
                         clusters.data(), visual.data(), &count)))
    return false;
  glyphs.resize(static_cast<std::size_t>(count));
  if (!allowMissing && HasDefaultGlyph(dc, face, glyphs)) return false;
  // Uniscribe gives a joiner the blank glyph; the ligatures join the
  // face's own.
  WORD joiner = 0;
  if (GetGlyphIndicesW(dc, L"\u200d", 1, &joiner, GGI_MARK_NONEXISTING_GLYPHS) == 1 &&
      joiner != 0xFFFF) {
    for (int i = 0; i < length; ++i) {
      const WORD at = clusters[static_cast<std::size_t>(i)];
      if (text[static_cast<std::size_t>(i)] == 0x200D && at < glyphs.size()) glyphs[at] = joiner;
    }
  }
  run.glyphs = colour.Ligated(glyphs);
  run.advances.clear();
  run.offsets.assign(run.glyphs.size(), GOFFSET{});
  run.width = 0;
  for (WORD glyph : run.glyphs) {
    ABC abc{};
    if (colour.Pictures()) {
      run.advances.push_back(colour.PictureOf(dc, glyph, em_).advance);
    } else if (GetCharABCWidthsI(dc, 0, 1, &glyph, &abc)) {
      run.advances.push_back(abc.abcA + static_cast<int>(abc.abcB) + abc.abcC);
    } else {
      run.advances.push_back(0);
    }
    run.width += run.advances.back();
  }
  return true;
}

bool ShapedLine::HasDefaultGlyph(HDC dc, FallbackFaces::Face face,
                                 const std::vector<WORD>& glyphs) {
  SCRIPT_FONTPROPERTIES properties{};
  properties.cBytes = sizeof properties;
  return SUCCEEDED(ScriptGetFontProperties(dc, face.cache, &properties)) &&
         std::find(glyphs.begin(), glyphs.end(), properties.wgDefault) != glyphs.end();
}

// The first colour face of the fallback list that has all of the emoji
// sequence. Not remembered: a sequence newer than the face, which it
// lacks, says nothing of the emoji around it, and there are one or two
// colour faces to ask.
bool ShapedLine::ShapeInColourFace(HDC dc, HFONT font, const std::wstring& line, int start, int end,
                                   SCRIPT_ANALYSIS analysis, FallbackFaces& faces, Run& run) const {
  for (const FallbackFaces::Face& candidate : faces.Candidates(font)) {
    if (faces.Colour(dc, candidate.font) != nullptr &&
        ShapeItem(dc, line, start, end, analysis, candidate, faces, run, false))
      return true;
  }
  return false;
}

// The first face of the fallback list that has all of the item's
// characters, remembered for the script and the block of its first one
// and asked first the next time: another character of the block may need
// another face.
bool ShapedLine::ShapeInFallback(HDC dc, HFONT font, const std::wstring& line, int start, int end,
                                 SCRIPT_ANALYSIS analysis, FallbackFaces& faces, Run& run) const {
  const auto key = std::make_tuple(static_cast<int>(analysis.eScript),
                                   static_cast<int>(CodePointAt(line, start) >> 7), font);
  auto& answers = faces.Answers();
  if (const auto known = answers.find(key);
      known != answers.end() &&
      ShapeItem(dc, line, start, end, analysis, faces.Primary(known->second), faces, run, false))
    return true;
  const std::wstring item =
      line.substr(static_cast<std::size_t>(start), static_cast<std::size_t>(end - start));
  if (faces.Unshaped(item, font)) return false;
  for (const FallbackFaces::Face& candidate : faces.Candidates(font)) {
    if (ShapeItem(dc, line, start, end, analysis, candidate, faces, run, false)) {
      answers[key] = candidate.font;
      return true;
    }
  }
  faces.NoteUnshaped(item, font);
  return false;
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
  em_ = std::max(1, static_cast<int>(metrics.tmHeight - metrics.tmInternalLeading));
  const FallbackFaces::Face primary = faces.Primary(font);
  std::vector<Run> logical;
  std::vector<BYTE> levels;
  for (const Piece& piece : Pieces(line, items, count)) {
    Run run;
    bool shaped = piece.emoji && ShapeInColourFace(dc, font, line, piece.start, piece.end,
                                                   piece.analysis, faces, run);
    shaped = shaped || ShapeItem(dc, line, piece.start, piece.end, piece.analysis, primary, faces,
                                 run, false);
    shaped = shaped ||
             ShapeInFallback(dc, font, line, piece.start, piece.end, piece.analysis, faces, run);
    if (!shaped &&
        !ShapeItem(dc, line, piece.start, piece.end, piece.analysis, primary, faces, run, true)) {
      SelectObject(dc, old);
      return;
    }
    levels.push_back(static_cast<BYTE>(piece.analysis.s.uBidiLevel));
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

void ShapedLine::DrawColour(HDC dc, const Run& run, int x, int baseline) const {
  const COLORREF text = GetTextColor(dc);
  for (std::size_t i = 0; i < run.glyphs.size(); ++i) {
    WORD glyph = run.glyphs[i];
    if (run.colour->Pictures()) {
      const GlyphImage& image = run.colour->PictureOf(dc, glyph, em_).image;
      BlendPicture(dc, image, x + image.left, baseline - image.top);
    } else {
      std::vector<ColourLayer> layers = run.colour->LayersOf(glyph);
      if (layers.empty()) layers.push_back({glyph, 0, true});
      // GDI fills a glyph in one solid colour: a palette's alpha is not kept.
      for (ColourLayer& layer : layers) {
        SetTextColor(dc, layer.textColour ? text
                                          : RGB((layer.colour >> 16) & 0xFF,
                                                (layer.colour >> 8) & 0xFF, layer.colour & 0xFF));
        ExtTextOutW(dc, x, baseline, ETO_GLYPH_INDEX, nullptr,
                    reinterpret_cast<LPCWSTR>(&layer.glyph), 1, nullptr);
      }
    }
    x += run.advances[i];
  }
  SetTextColor(dc, text);
}

void ShapedLine::Draw(HDC dc, int x, int y) const {
  HGDIOBJ old = GetCurrentObject(dc, OBJ_FONT);
  const UINT align = SetTextAlign(dc, TA_BASELINE | TA_LEFT | TA_NOUPDATECP);
  int pen = x;
  for (const Run& run : visual_) {
    SelectObject(dc, run.face.font);
    if (run.colour) {
      DrawColour(dc, run, pen, y + ascent_);
    } else {
      ScriptTextOut(dc, run.face.cache, pen, y + ascent_, 0, nullptr, &run.analysis, nullptr, 0,
                    run.glyphs.data(), static_cast<int>(run.glyphs.size()), run.advances.data(),
                    nullptr, run.offsets.data());
    }
    pen += run.width;
  }
  SetTextAlign(dc, align);
  SelectObject(dc, old);
}

}  // namespace platform::win32
