// SPDX-License-Identifier: MIT
#include "platform/freetype/freetype_text.h"

#include <malloc.h>

#include <algorithm>
#include <cmath>
#include <utility>

#include "platform/freetype/face_file.h"
#include "platform/freetype/text_runs.h"
#include "platform/text_lines.h"
#include "platform/utf8.h"

namespace platform::freetype {

namespace {

// More glyphs than the launcher's texts ever hold; past it the cache
// starts again rather than grow with every file name shown.
constexpr std::size_t kMostGlyphs = 4096;
constexpr std::size_t kMostShapedLines = 32;

// The generic name fontconfig resolves to the desktop's sans face.
constexpr const char* kGenericSans = "sans-serif";

// Chains and sizes share one FT_Face, whose current size is whatever was set last, so this has to
// run before each glyph load.
bool SetPixelSize(FT_Face face, int pixels) {
  if (face->size != nullptr && face->size->metrics.y_ppem == pixels) return true;
  return FT_Set_Pixel_Sizes(face, 0, static_cast<FT_UInt>(pixels)) == 0;
}

bool Has(FaceFile* face, char32_t code) {
  return face != nullptr && FT_Get_Char_Index(face->Face(), code) != 0;
}

std::vector<std::u32string> LinesOf(const std::string& text) {
  return SplitLines(DecodeUtf8(text));
}

}  // namespace

FreeTypeText::FreeTypeText(TextSetup setup, std::function<int()> deviceScale,
                           std::unique_ptr<FaceStore> store)
    : setup_(std::move(setup)),
      deviceScale_(std::move(deviceScale)),
      store_(store ? std::move(store) : std::make_unique<FaceStore>()) {
  store_->OnClose([this](FaceFile* face) { Forget(face); });
}

FreeTypeText::~FreeTypeText() {
  store_->OnClose(nullptr);
}

void FreeTypeText::Forget(FaceFile* face) {
  shaper_.Forget(face);
  shaped_.clear();
  std::erase_if(glyphs_, [face](const auto& entry) { return std::get<0>(entry.first) == face; });
}

void FreeTypeText::ReleaseLookups() {
  releaseLookups_ = true;
  LetLookupsGo();
}

// After a text that had to ask fontconfig again: its configuration goes,
// and the memory it took back to the system.
void FreeTypeText::LetLookupsGo() {
  if (!releaseLookups_ || !store_->HoldsConfig()) return;
  store_->ReleaseConfig();
  malloc_trim(0);
}

FaceFile* FreeTypeText::Resolve(ChainFace& wanted) {
  if (!wanted.looked) {
    // Marked before the answer is known, so a face that is missing or does not open is not asked
    // for again.
    wanted.looked = true;
    wanted.face =
        wanted.anyMatch ? store_->Matched(wanted.family) : store_->Installed(wanted.family);
  }
  return wanted.face;
}

FreeTypeText::Chain& FreeTypeText::ChainFor(const Font& font) {
  const auto key = std::make_tuple(font.face, font.points);
  if (const auto found = chains_.find(key); found != chains_.end()) return found->second;

  Chain chain;
  if (!font.face.empty()) {
    chain.faces.push_back({font.face});
  } else {
    chain.faces.push_back(
        {setup_.desktopFace.empty() ? kGenericSans : setup_.desktopFace, /*anyMatch=*/true});
  }
  for (const std::string& japanese : setup_.japaneseFaces) chain.faces.push_back({japanese});
  for (ChainFace& face : chain.faces) {
    if ((chain.primary = Resolve(face)) != nullptr) break;
  }
  // Neither the named face nor a Japanese one: the desktop's, whose boxes
  // at least tell one missing character from another.
  if (chain.primary == nullptr) chain.primary = store_->Matched(kGenericSans);
  if (chain.primary != nullptr) chain.families.push_back(chain.primary->Location().family);
  for (const ChainFace& face : chain.faces) chain.families.push_back(face.family);

  const int pixels = PointsToPixels(font.points);
  chain.metrics = {pixels, (pixels * 6 + 2) / 5};
  if (chain.primary != nullptr) {
    const FT_Face primary = chain.primary->Face();
    if (FT_IS_SCALABLE(primary) && primary->units_per_EM > 0) {
      const double scale = static_cast<double>(pixels) / primary->units_per_EM;
      const double ascent = primary->ascender * scale;
      const double descent = -primary->descender * scale;
      chain.metrics = {static_cast<int>(std::lround(ascent)),
                       static_cast<int>(std::lround(ascent + descent))};
    } else if (SetPixelSize(primary, pixels)) {
      const FT_Size_Metrics& m = primary->size->metrics;
      chain.metrics = {static_cast<int>(m.ascender >> 6),
                       static_cast<int>((m.ascender - m.descender) >> 6)};
    }
  }
  return chains_.emplace(key, std::move(chain)).first->second;
}

FaceFile* FreeTypeText::FaceFor(Chain& chain, const std::u32string& line, std::size_t at,
                                FaceFile* previous) {
  const char32_t code = line[at];
  // The bidirectional controls show nothing, in any face: looking for a
  // face that has them would only open one (and asking ICU of them would
  // bring its tables in).
  if (IsBidiControl(code)) return previous != nullptr ? previous : chain.primary;
  if (previous != nullptr && JoinsPrevious(code)) return previous;
  if (WantsColour(line, at)) {
    FaceFile* colour = store_->Covering(chain.families, code, true);
    if (colour != nullptr && FT_HAS_COLOR(colour->Face())) return colour;
  }
  // The faces of the list opened already; the others are opened only
  // where fontconfig answers with them.
  if (Has(chain.primary, code)) return chain.primary;
  for (const ChainFace& face : chain.faces) {
    if (face.looked && Has(face.face, code)) return face.face;
  }
  FaceFile* covering = store_->Covering(chain.families, code, false);
  return Has(covering, code) ? covering : nullptr;
}

const FreeTypeText::Shaped& FreeTypeText::Shape(Chain& chain, int pixels,
                                                const std::u32string& line) {
  // A text is printed several times over (an outline, then the text) and
  // again at each redraw: its last few lines keep their shaping.
  auto key = std::make_tuple(&chain, pixels, line);
  if (const auto found = shaped_.find(key); found != shaped_.end()) return found->second;
  if (shaped_.size() >= kMostShapedLines) shaped_.clear();
  return shaped_.emplace(std::move(key), ShapeAnew(chain, pixels, line)).first->second;
}

FreeTypeText::Shaped FreeTypeText::ShapeAnew(Chain& chain, int pixels, const std::u32string& line) {
  Shaped shaped;
  if (line.empty()) return shaped;
  std::vector<FaceFile*> faces(line.size(), nullptr);
  FaceFile* previous = nullptr;
  for (std::size_t i = 0; i < line.size(); ++i) {
    faces[i] = FaceFor(chain, line, i, previous);
    previous = faces[i];
  }
  // What no face has is shaped with the list's first face, whose
  // missing-glyph box it shows.
  for (FaceFile*& face : faces) {
    if (face == nullptr) face = chain.primary;
  }
  for (const TextRun& run : VisualRuns(line, faces))
    shaper_.Shape(line, run, pixels, shaped.advance, shaped.glyphs);
  return shaped;
}

const GlyphImage& FreeTypeText::Rendered(const ShapedGlyph& glyph, int pixels) {
  const auto key = std::make_tuple(glyph.face, glyph.index, pixels);
  if (const auto found = glyphs_.find(key); found != glyphs_.end()) return found->second;
  if (glyphs_.size() >= kMostGlyphs) glyphs_.clear();
  GlyphImage image = RenderGlyph(glyph.face->Face(), glyph.index, pixels);
  // A face whose missing glyph is blank still shows that something is
  // there.
  if (glyph.index == 0 && image.Empty()) image = MissingBox(pixels);
  return glyphs_.emplace(key, std::move(image)).first->second;
}

void FreeTypeText::PrintLine(std::uint32_t* bits, int width, int height, Chain& chain, int pixels,
                             const std::u32string& line, int x, int baseline, std::uint32_t fore) {
  for (const ShapedGlyph& glyph : Shape(chain, pixels, line).glyphs) {
    // An invisible character (a joiner the face lacks) takes no room and
    // shows nothing.
    if (glyph.index == 0 && glyph.advance == 0) continue;
    const GlyphImage& image = Rendered(glyph, pixels);
    DrawGlyph(bits, width, height, image, x + static_cast<int>((glyph.x + 32) >> 6) + image.left,
              baseline - static_cast<int>((glyph.y + 32) >> 6) - image.top, fore);
  }
}

void FreeTypeText::Print(Surface& surface, const std::string& text) {
  store_->BeginText();
  const Font font = surface.TextFont();
  Chain& chain = ChainFor(font);
  const std::vector<std::u32string> lines = LinesOf(text);
  const double x = surface.CurrentX();
  const double y = surface.CurrentY();
  if (surface.Width() > 0 && surface.Height() > 0) {
    const std::uint32_t fore = surface.ForeColor();
    const int pixels = PointsToPixels(font.points);
    auto print = [&](std::uint32_t* bits, int width, int height, int scale) {
      double lineX = x;
      double top = y;
      for (const std::u32string& line : lines) {
        // The text cursor is the top-left corner of the text, not its
        // baseline; the device rendering keeps the logical baseline.
        PrintLine(bits, width, height, chain, pixels * scale, line,
                  static_cast<int>(std::lround(lineX * scale)),
                  static_cast<int>(std::lround((top + chain.metrics.ascent) * scale)), fore);
        top += chain.metrics.height;
        lineX = 0;
      }
    };
    print(surface.Bits(), surface.Width(), surface.Height(), 1);
    // Text is drawn again at the device's resolution, where its glyphs are
    // sharper than any scaled-up picture of them.
    if (const int scale = std::max(deviceScale_ ? deviceScale_() : 1, surface.Scale()); scale > 1) {
      surface.SetScale(scale);
      print(surface.DeviceBits(), surface.DeviceWidth(), surface.DeviceHeight(), scale);
    }
  }
  surface.SetCurrentX(0);
  surface.SetCurrentY(y + chain.metrics.height * static_cast<double>(lines.size()));
  LetLookupsGo();
}

FreeTypeText::LineMetrics FreeTypeText::Metrics(const Font& font) {
  const LineMetrics metrics = ChainFor(font).metrics;
  LetLookupsGo();
  return metrics;
}

FreeTypeText::Extent FreeTypeText::ExtentOf(const Font& font, const std::string& text) {
  store_->BeginText();
  Chain& chain = ChainFor(font);
  const int pixels = PointsToPixels(font.points);
  const std::vector<std::u32string> lines = LinesOf(text);
  Extent extent;
  for (const std::u32string& line : lines) {
    const Shaped& shaped = Shape(chain, pixels, line);
    int right = 0;
    for (const ShapedGlyph& glyph : shaped.glyphs) {
      if (glyph.index == 0 && glyph.advance == 0) continue;
      const GlyphImage& image = Rendered(glyph, pixels);
      right = std::max(right, static_cast<int>((glyph.x + 32) >> 6) + image.left + image.width);
    }
    extent.width = std::max({extent.width, right, static_cast<int>((shaped.advance + 63) >> 6)});
  }
  extent.height = chain.metrics.height * static_cast<int>(lines.size());
  LetLookupsGo();
  return extent;
}

std::string FreeTypeText::FamilyOf(const Font& font, char32_t code) {
  store_->BeginText();
  const std::u32string line(1, code);
  FaceFile* face = FaceFor(ChainFor(font), line, 0, nullptr);
  LetLookupsGo();
  return face != nullptr ? face->Location().family : std::string();
}

std::vector<FreeTypeText::PlacedGlyph> FreeTypeText::GlyphsOf(const Font& font,
                                                              const std::string& text) {
  store_->BeginText();
  std::vector<PlacedGlyph> placed;
  for (const ShapedGlyph& glyph :
       Shape(ChainFor(font), PointsToPixels(font.points), LinesOf(text).front()).glyphs) {
    placed.push_back({glyph.face->Location(), glyph.index, glyph.x, glyph.y, glyph.cluster,
                      FT_HAS_COLOR(glyph.face->Face()) != 0});
  }
  LetLookupsGo();
  return placed;
}

}  // namespace platform::freetype
