// SPDX-License-Identifier: MIT
#include "platform/win32/win32_colour_glyphs.h"

#include <cmath>
#include <cstring>
#include <string>
#include <type_traits>

#include "platform/font_table.h"
#include "platform/win32/win32_gdi.h"
#include "platform/win32/win32_wic.h"

namespace platform::win32 {

namespace {

// Past this many pictures (faces times sizes) they are read again rather
// than kept.
constexpr std::size_t kMostPictures = 512;
// A picture's record larger than this is a damaged table, not an emoji.
constexpr DWORD kMostRecordBytes = 1u << 20;

// GetFontData wants a table's tag as its four bytes lie in memory.
DWORD GdiTag(const char (&tag)[5]) {
  const std::uint32_t t = TableTag(tag);
  return (t >> 24) | ((t >> 8) & 0xFF00u) | ((t << 8) & 0xFF0000u) | (t << 24);
}

std::optional<std::string> FontData(HDC dc, const char (&tag)[5], DWORD offset = 0,
                                    DWORD length = 0) {
  if (length == 0) {
    const DWORD size = GetFontData(dc, GdiTag(tag), 0, nullptr, 0);
    if (size == GDI_ERROR || size == 0 || size <= offset) return std::nullopt;
    length = size - offset;
  }
  std::string bytes(length, '\0');
  if (GetFontData(dc, GdiTag(tag), offset, bytes.data(), length) != length) return std::nullopt;
  return bytes;
}

}  // namespace

std::unique_ptr<ColourGlyphs> ColourGlyphs::Read(HDC dc) {
  std::unique_ptr<ColourGlyphs> glyphs(new ColourGlyphs);
  if (GetFontData(dc, GdiTag("CBDT"), 0, nullptr, 0) != GDI_ERROR) {
    if (std::optional<std::string> locations = FontData(dc, "CBLC"))
      glyphs->index_ = ColourBitmapIndex::Read(std::move(*locations));
  }
  if (!glyphs->index_) {
    std::optional<std::string> layers = FontData(dc, "COLR");
    std::optional<std::string> palettes = FontData(dc, "CPAL");
    if (layers && palettes)
      glyphs->layers_ = ColourLayers::Read(std::move(*layers), std::move(*palettes));
  }
  if (!glyphs->index_ && !glyphs->layers_) return nullptr;
  if (std::optional<std::string> substitutions = FontData(dc, "GSUB"))
    glyphs->ligatures_ = LigatureTable::Read(std::move(*substitutions));
  return glyphs;
}

std::vector<ColourLayer> ColourGlyphs::LayersOf(WORD glyph) const {
  return layers_ ? layers_->LayersOf(glyph) : std::vector<ColourLayer>{};
}

std::vector<WORD> ColourGlyphs::Ligated(const std::vector<WORD>& glyphs) const {
  static_assert(std::is_same_v<WORD, std::uint16_t>);
  return ligatures_ ? ligatures_->Apply(glyphs) : glyphs;
}

const ColourGlyphs::Picture& ColourGlyphs::PictureOf(HDC dc, WORD glyph, int pixels) {
  const auto key = std::make_pair(glyph, pixels);
  auto found = pictures_.find(key);
  if (found == pictures_.end()) {
    if (pictures_.size() >= kMostPictures) pictures_.clear();
    found = pictures_.emplace(key, Load(dc, glyph, pixels)).first;
  }
  return found->second;
}

ColourGlyphs::Picture ColourGlyphs::Load(HDC dc, WORD glyph, int pixels) const {
  Picture picture;
  if (!index_) return picture;
  const std::optional<BitmapPlace> place = index_->Find(glyph, pixels);
  if (!place || place->length > kMostRecordBytes) return picture;
  const std::optional<std::string> record = FontData(dc, "CBDT", place->offset, place->length);
  if (!record) return picture;
  const std::optional<ColourBitmap> bitmap = ReadColourBitmap(*place, *record);
  if (!bitmap) return picture;
  const double scale = static_cast<double>(pixels) / place->ppem;
  picture.advance = static_cast<int>(std::lround(bitmap->metrics.advance * scale));
  const std::optional<WicPixels> decoded =
      DecodeWithWic(bitmap->png, GUID_WICPixelFormat32bppPBGRA);
  if (!decoded) return picture;
  GlyphImage image;
  image.left = bitmap->metrics.bearingX;
  image.top = bitmap->metrics.bearingY;
  image.width = decoded->width;
  image.height = decoded->height;
  image.colour.resize(static_cast<std::size_t>(image.width) * image.height);
  // Blue, green, red and alpha bytes are 0xAARRGGBB read little-endian.
  std::memcpy(image.colour.data(), decoded->bytes.data(), image.colour.size() * 4);
  picture.image = ScaledGlyph(image, scale);
  return picture;
}

void BlendPicture(HDC dc, const GlyphImage& image, int left, int top) {
  if (image.Empty() || image.colour.empty()) return;
  void* bits = nullptr;
  HDC scratch = CreateCompatibleDC(dc);
  HBITMAP bitmap = CreateTopDownDib(dc, image.width, image.height, &bits);
  if (!scratch || !bitmap) {
    if (bitmap) DeleteObject(bitmap);
    if (scratch) DeleteDC(scratch);
    return;
  }
  HGDIOBJ old = SelectObject(scratch, bitmap);
  BitBlt(scratch, 0, 0, image.width, image.height, dc, left, top, SRCCOPY);
  GdiFlush();
  DrawGlyph(static_cast<std::uint32_t*>(bits), image.width, image.height, image, 0, 0, 0);
  BitBlt(dc, left, top, image.width, image.height, scratch, 0, 0, SRCCOPY);
  SelectObject(scratch, old);
  DeleteObject(bitmap);
  DeleteDC(scratch);
}

}  // namespace platform::win32
