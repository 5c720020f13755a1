/*
 * Prints and measures text as rows of glyph bitmaps. A font leads to a cached chain of faces with
 * its line metrics; each character is looked up along that chain, and its glyph is rendered once
 * per face, index and pixel size. Print blends those bitmaps into the surface at logical size and,
 * where the scale is above 1, again at device size. ExtentOf walks the same path without drawing,
 * so the pen arithmetic in both has to stay alike.
 */
#include "platform/freetype/freetype_text.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "platform/freetype/face_file.h"
#include "platform/utf8.h"

namespace platform::freetype {

namespace {

// More glyphs than the launcher's texts ever hold; past it the cache
// starts again rather than grow with every file name shown.
constexpr std::size_t kMostGlyphs = 4096;

// The generic name fontconfig resolves to the desktop's sans face.
constexpr const char* kGenericSans = "sans-serif";

// Chains and sizes share one FT_Face, whose current size is whatever was set last, so this has to
// run before each glyph load.
bool SetPixelSize(FT_Face face, int pixels) {
  if (face->size != nullptr && face->size->metrics.y_ppem == pixels) return true;
  return FT_Set_Pixel_Sizes(face, 0, static_cast<FT_UInt>(pixels)) == 0;
}

std::uint32_t Blend(std::uint32_t under, std::uint32_t fore, unsigned coverage) {
  std::uint32_t out = 0xFF000000u;
  for (const int shift : {0, 8, 16}) {
    const int d = static_cast<int>((under >> shift) & 0xFF);
    const int f = static_cast<int>((fore >> shift) & 0xFF);
    // The 127 takes the sign of the difference because the division cuts toward zero; this rounds
    // to the nearest value both ways. From 255 to 0 at coverage 128: (-32640 - 127) / 255 is -128,
    // giving 127. Coverage 0 keeps the old value and 255 gives exactly the new one.
    const int c = d + ((f - d) * static_cast<int>(coverage) + (f >= d ? 127 : -127)) / 255;
    out |= static_cast<std::uint32_t>(c) << shift;
  }
  return out;
}

std::vector<std::u32string> LinesOf(const std::string& text) {
  // There is at least one line, so empty text still has a line's height, and text ending in a
  // newline has an empty last line.
  std::vector<std::u32string> lines(1);
  for (const char32_t code : DecodeUtf8(text)) {
    if (code == U'\n') {
      lines.emplace_back();
    } else {
      lines.back().push_back(code);
    }
  }
  for (std::u32string& line : lines) {
    if (!line.empty() && line.back() == U'\r') line.pop_back();
  }
  return lines;
}

}  // namespace

FreeTypeText::FreeTypeText(TextSetup setup, std::function<int()> deviceScale,
                           std::unique_ptr<FaceStore> store)
    : setup_(std::move(setup)),
      deviceScale_(std::move(deviceScale)),
      store_(store ? std::move(store) : std::make_unique<FaceStore>()) {}

FreeTypeText::~FreeTypeText() = default;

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
  // Stops at the first face that opens; the ones behind it stay unopened until Lookup needs them.
  for (ChainFace& face : chain.faces) {
    if ((chain.primary = Resolve(face)) != nullptr) break;
  }

  const int pixels = PointsToPixels(font.points);
  // Stands in when no face opens or gives metrics: a line of 1.2 times the size, rounded, so 13
  // pixels give (78 + 2) / 5 = 16.
  chain.metrics = {pixels, (pixels * 6 + 2) / 5};
  if (chain.primary != nullptr) {
    const FT_Face primary = chain.primary->Face();
    if (FT_IS_SCALABLE(primary) && primary->units_per_EM > 0) {
      // FreeType's descender is negative below the baseline, hence the minus sign. With 1000 units
      // to the em, ascender 880 and descender -120, 12 pixels give an ascent of 10.56, rounded to
      // 11, and a height of 12.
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
  // Map nodes do not move, so the returned reference stays good when other fonts add their chains.
  return chains_.emplace(key, std::move(chain)).first->second;
}

std::pair<FaceFile*, unsigned> FreeTypeText::Lookup(Chain& chain, char32_t code) {
  for (ChainFace& wanted : chain.faces) {
    FaceFile* face = Resolve(wanted);
    if (face == nullptr) continue;
    // Index 0 is FreeType's missing glyph, so it means that the search goes on.
    if (const FT_UInt index = FT_Get_Char_Index(face->Face(), code); index != 0)
      return {face, index};
  }
  if (FaceFile* fallback = store_->WithCharacter(code)) {
    if (const FT_UInt index = FT_Get_Char_Index(fallback->Face(), code); index != 0)
      return {fallback, index};
  }
  // The face is null when nothing in the chain opened; callers then skip the character.
  return {chain.primary, 0};
}

const FreeTypeText::Glyph& FreeTypeText::Rendered(FaceFile* face, unsigned index, int pixels) {
  const auto key = std::make_tuple(face, index, pixels);
  if (const auto found = glyphs_.find(key); found != glyphs_.end()) return found->second;
  // This ends the life of every glyph reference handed out before, so a caller must finish with
  // one glyph before it asks for the next.
  if (glyphs_.size() >= kMostGlyphs) glyphs_.clear();

  // A glyph that fails to load is cached empty: it draws nothing and does not move the pen. For
  // outlines the advance goes from 16.16 to 1/64 pixel: 7.5 pixels are 491520, and shifted by 10
  // they are 480.
  Glyph glyph;
  const FT_Face ft = face->Face();
  if (SetPixelSize(ft, pixels) && FT_Load_Glyph(ft, index, kLoadFlags) == 0 &&
      FT_Render_Glyph(ft->glyph, FT_RENDER_MODE_LIGHT) == 0) {
    const FT_GlyphSlot slot = ft->glyph;
    const FT_Bitmap& bitmap = slot->bitmap;
    glyph.left = slot->bitmap_left;
    glyph.top = slot->bitmap_top;
    glyph.width = static_cast<int>(bitmap.width);
    glyph.height = static_cast<int>(bitmap.rows);
    // The outline's own advance, not the one rounded to whole pixels: the
    // rows keep their length at every size, so that the device rendering
    // covers the same logical pixels.
    glyph.advance =
        static_cast<int>(FT_IS_SCALABLE(ft) ? slot->linearHoriAdvance >> 10 : slot->advance.x);
    glyph.coverage.resize(static_cast<std::size_t>(glyph.width) *
                          static_cast<std::size_t>(glyph.height));
    for (int row = 0; row < glyph.height; ++row) {
      // Bitmap rows lie pitch bytes apart, padding included, while coverage is packed at exactly
      // width values a row.
      const unsigned char* line = bitmap.buffer + static_cast<std::ptrdiff_t>(row) * bitmap.pitch;
      for (int col = 0; col < glyph.width; ++col) {
        std::uint8_t value = 0;
        if (bitmap.pixel_mode == FT_PIXEL_MODE_MONO) {
          // Eight pixels share a byte, the leftmost in the highest bit: column 10 is mask 0x20 of
          // byte 1.
          value = (line[col / 8] & (0x80 >> (col % 8))) != 0 ? 255 : 0;
        } else if (bitmap.pixel_mode == FT_PIXEL_MODE_GRAY) {
          // Fewer grey levels are stretched to 0..255: with 16 levels, 5 becomes 5 * 255 / 15 =
          // 85.
          value =
              bitmap.num_grays == 256
                  ? line[col]
                  : static_cast<std::uint8_t>(line[col] * 255 / std::max(1, bitmap.num_grays - 1));
        }
        glyph.coverage[static_cast<std::size_t>(row * glyph.width + col)] = value;
      }
    }
  }
  return glyphs_.emplace(key, std::move(glyph)).first->second;
}

void FreeTypeText::PrintLine(std::uint32_t* bits, int width, int height, Chain& chain, int pixels,
                             const std::u32string& line, int x, int baseline, std::uint32_t fore) {
  // The pen counts in 1/64 pixel and is rounded only to place a glyph, so the fractions of the
  // advances do not add up to an error. A pen at 480 places its glyph at (480 + 32) >> 6 = 8.
  long pen = static_cast<long>(x) * 64;
  for (const char32_t code : line) {
    const auto [face, index] = Lookup(chain, code);
    if (face == nullptr) continue;
    const Glyph& glyph = Rendered(face, index, pixels);
    const int left = static_cast<int>((pen + 32) >> 6) + glyph.left;
    const int top = baseline - glyph.top;
    // Both loops clip to the bitmap: a glyph whose top is at -2 starts with its row 2, and one
    // past the edge draws nothing.
    for (int row = std::max(0, -top); row < glyph.height && top + row < height; ++row) {
      std::uint32_t* out = bits + static_cast<std::ptrdiff_t>(top + row) * width;
      for (int col = std::max(0, -left); col < glyph.width && left + col < width; ++col) {
        const unsigned coverage = glyph.coverage[static_cast<std::size_t>(row * glyph.width + col)];
        if (coverage != 0) out[left + col] = Blend(out[left + col], fore, coverage);
      }
    }
    pen += glyph.advance;
  }
}

void FreeTypeText::Print(Surface& surface, const std::string& text) {
  const Font font = surface.TextFont();
  Chain& chain = ChainFor(font);
  const std::vector<std::u32string> lines = LinesOf(text);
  const double x = surface.CurrentX();
  const double y = surface.CurrentY();
  if (surface.Width() > 0 && surface.Height() > 0) {
    const std::uint32_t fore = surface.ForeColor();
    const int pixels = PointsToPixels(font.points);
    // Positions stay in logical pixels until PrintLine is called. With top 5 and ascent 11 the
    // baseline is row 16 at scale 1 and row 32 at scale 2, where the glyphs are rendered at twice
    // the size.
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
        // Only the first line starts at the cursor's column; the others start at the left edge.
        lineX = 0;
      }
    };
    print(surface.Bits(), surface.Width(), surface.Height(), 1);
    // Text is drawn again at the device's resolution, where its glyphs are
    // sharper than any scaled-up picture of them.
    if (const int scale = std::max(deviceScale_ ? deviceScale_() : 1, surface.Scale()); scale > 1) {
      // The larger of the screens' scale and the surface's own is used, so printing does not lower
      // a scale already set.
      surface.SetScale(scale);
      print(surface.DeviceBits(), surface.DeviceWidth(), surface.DeviceHeight(), scale);
    }
  }
  // The cursor moves below the last line even when the surface has no pixels to draw on.
  surface.SetCurrentX(0);
  surface.SetCurrentY(y + chain.metrics.height * static_cast<double>(lines.size()));
}

FreeTypeText::LineMetrics FreeTypeText::Metrics(const Font& font) {
  return ChainFor(font).metrics;
}

FreeTypeText::Extent FreeTypeText::ExtentOf(const Font& font, const std::string& text) {
  Chain& chain = ChainFor(font);
  const int pixels = PointsToPixels(font.points);
  const std::vector<std::u32string> lines = LinesOf(text);
  Extent extent;
  for (const std::u32string& line : lines) {
    long pen = 0;
    int right = 0;
    for (const char32_t code : line) {
      const auto [face, index] = Lookup(chain, code);
      if (face == nullptr) continue;
      const Glyph& glyph = Rendered(face, index, pixels);
      // Ink can reach past the advance, as with slanted glyphs, so the right edge is tracked apart
      // from the pen.
      right = std::max(right, static_cast<int>((pen + 32) >> 6) + glyph.left + glyph.width);
      pen += glyph.advance;
    }
    // The pen is rounded up here, and it counts trailing spaces, which have no ink: 481 gives (481
    // + 63) >> 6 = 8.
    extent.width = std::max({extent.width, right, static_cast<int>((pen + 63) >> 6)});
  }
  extent.height = chain.metrics.height * static_cast<int>(lines.size());
  return extent;
}

std::string FreeTypeText::FamilyOf(const Font& font, char32_t code) {
  const auto [face, index] = Lookup(ChainFor(font), code);
  // Index 0 would print only the face's box, so it counts as no family.
  return face != nullptr && index != 0 ? face->Location().family : std::string();
}

}  // namespace platform::freetype
