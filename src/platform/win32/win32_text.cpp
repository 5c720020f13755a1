// SPDX-License-Identifier: MIT
#include "platform/win32/win32_text.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <vector>

#include "platform/text_lines.h"
#include "platform/win32/wide.h"
#include "platform/win32/win32_gdi.h"
#include "platform/win32/win32_shaped_line.h"

namespace platform::win32 {

namespace {

int CALLBACK NoteFace(const LOGFONTW* /*font*/, const TEXTMETRICW* /*metrics*/, DWORD /*type*/,
                      LPARAM found) {
  *reinterpret_cast<bool*>(found) = true;
  // Zero ends the enumeration: one match is enough.
  return 0;
}

}  // namespace

// LF_FACESIZE counts the closing null, so 31 characters is the longest name. A longer one would be
// cut by lstrcpynW and could match a different face.
bool FaceInstalled(const std::wstring& face) {
  if (face.empty() || face.size() >= LF_FACESIZE) return false;
  LOGFONTW query{};
  // With DEFAULT_CHARSET the search goes by name alone, whatever character sets the face has.
  query.lfCharSet = DEFAULT_CHARSET;
  lstrcpynW(query.lfFaceName, face.c_str(), LF_FACESIZE);
  bool found = false;
  HDC screen = GetDC(nullptr);
  EnumFontFamiliesExW(screen, &query, NoteFace, reinterpret_cast<LPARAM>(&found), 0);
  ReleaseDC(nullptr, screen);
  return found;
}

std::wstring InstalledFace(const std::wstring& wanted) {
  if (FaceInstalled(wanted)) return wanted;
  for (const wchar_t* face :
       {L"MS PGothic", L"Meiryo UI", L"Yu Gothic UI", L"IPAPGothic", L"Noto Sans CJK JP"}) {
    if (FaceInstalled(face)) return face;
  }
  return wanted;
}

// The caller owns the font and must delete it. The negative height asks for the character height
// rather than the cell height: 9 pt at scale 2 gives -24. If the message font cannot be read, the
// face stays empty and the mapper chooses.
HFONT CreateSurfaceFont(const Font& font, int scale) {
  LOGFONTW logical{};
  if (font.face.empty()) {
    NONCLIENTMETRICSW metrics{};
    metrics.cbSize = sizeof metrics;
    if (SystemParametersInfoW(SPI_GETNONCLIENTMETRICS, sizeof metrics, &metrics, 0)) {
      logical = metrics.lfMessageFont;
    }
  } else {
    lstrcpynW(logical.lfFaceName, InstalledFace(Widen(font.face)).c_str(), LF_FACESIZE);
    logical.lfPitchAndFamily = VARIABLE_PITCH | FF_SWISS;
  }
  // Surfaces count 96 pixels to the inch on every screen: 9 pt is 12 px.
  logical.lfHeight = -PointsToPixels(font.points) * std::max(1, scale);
  // Zero leaves the width to the face's own proportions, also when the message font brought a
  // width of its own.
  logical.lfWidth = 0;
  logical.lfWeight = FW_NORMAL;
  // Japanese text is what the launcher prints; the charset makes the mapper
  // pick a face that has it when the named one is not installed.
  logical.lfCharSet = SHIFTJIS_CHARSET;
  // Grey anti-aliasing: the pictures are combined by raster operations
  // afterwards, where coloured sub-pixel fringes would show.
  logical.lfQuality = ANTIALIASED_QUALITY;
  return CreateFontIndirectW(&logical);
}

Win32TextRenderer::Win32TextRenderer(int deviceScale)
    : dc_(CreateCompatibleDC(nullptr)),
      deviceScale_(std::max(1, deviceScale)),
      fallbacks_(std::make_unique<FallbackFaces>()) {
  SetBkMode(dc_, TRANSPARENT);
  SetTextAlign(dc_, TA_TOP | TA_LEFT | TA_NOUPDATECP);
}

Win32TextRenderer::~Win32TextRenderer() {
  fallbacks_.reset();
  if (cached_ && cached_->handle) DeleteObject(cached_->handle);
  if (cached_ && cached_->deviceHandle) DeleteObject(cached_->deviceHandle);
  DeleteDC(dc_);
}

void Win32TextRenderer::Delete(HFONT font) {
  fallbacks_->Forget(font);
  DeleteObject(font);
}

const Win32TextRenderer::Cached& Win32TextRenderer::CachedFor(const Font& font) {
  if (!cached_ || cached_->font.face != font.face || cached_->font.points != font.points) {
    if (cached_ && cached_->handle) Delete(cached_->handle);
    if (cached_ && cached_->deviceHandle) Delete(cached_->deviceHandle);
    Cached entry;
    entry.font = font;
    entry.handle = CreateSurfaceFont(font);
    HGDIOBJ old = SelectObject(dc_, entry.handle);
    TEXTMETRICW metrics{};
    GetTextMetricsW(dc_, &metrics);
    SelectObject(dc_, old);
    entry.height = metrics.tmHeight;
    // Room for glyphs that reach past their advance (italic, kerned).
    entry.overhang = metrics.tmHeight / 2 + metrics.tmOverhang;
    cached_ = entry;
  }
  return *cached_;
}

HFONT Win32TextRenderer::DeviceFont(const Font& font, int scale) {
  Cached& cached = const_cast<Cached&>(CachedFor(font));
  if (!cached.deviceHandle || cached.deviceScale != scale) {
    if (cached.deviceHandle) Delete(cached.deviceHandle);
    cached.deviceHandle = CreateSurfaceFont(font, scale);
    cached.deviceScale = scale;
  }
  return cached.deviceHandle;
}

// GetTextFaceW names the face really selected, which may differ from the one the font asked for.
std::wstring Win32TextRenderer::ChosenFace(const Font& font) {
  const Cached& cached = CachedFor(font);
  HGDIOBJ old = SelectObject(dc_, cached.handle);
  wchar_t face[LF_FACESIZE] = {};
  GetTextFaceW(dc_, LF_FACESIZE, face);
  SelectObject(dc_, old);
  return face;
}

void Win32TextRenderer::PrintLine(Surface& surface, int scale, HFONT font, const std::wstring& line,
                                  int x, int y, int overhang, int lineHeight, Color fore) {
  if (line.empty()) return;
  const int width = scale == 1 ? surface.Width() : surface.DeviceWidth();
  const int height = scale == 1 ? surface.Height() : surface.DeviceHeight();
  HGDIOBJ oldFont = SelectObject(dc_, font);
  const ShapedLine shaped(dc_, font, line, *fallbacks_);
  SIZE extent{};
  GetTextExtentPoint32W(dc_, line.c_str(), static_cast<int>(line.size()), &extent);
  if (shaped.Valid()) extent.cx = shaped.Width();
  x *= scale;
  y *= scale;
  overhang *= scale;
  // The box the text may touch, cut to the buffer.
  const int left = std::max(0, x - overhang);
  const int top = std::max(0, y);
  const int right = std::min(width, x + static_cast<int>(extent.cx) + overhang);
  const int bottom =
      std::min(height, y + std::max(static_cast<int>(extent.cy), lineHeight * scale));
  if (right <= left || bottom <= top) {
    SelectObject(dc_, oldFont);
    return;
  }
  // Only the text's box counts as changed, so a refresh repaints no more.
  std::uint32_t* bits = scale == 1 ? surface.BitsChanging({left, top, right - left, bottom - top})
                                   : surface.DeviceBits();
  SetTextColor(dc_, RGB(RedOf(fore), GreenOf(fore), BlueOf(fore)));
  DrawOver(dc_, {bits, width, height}, RECT{left, top, right, bottom},
           [&](HDC dc, int originX, int originY) {
             if (shaped.Valid()) {
               shaped.Draw(dc, x - left + originX, y - top + originY);
             } else {
               TextOutW(dc, x - left + originX, y - top + originY, line.c_str(),
                        static_cast<int>(line.size()));
             }
           });
  SelectObject(dc_, oldFont);
}

void Win32TextRenderer::Print(Surface& surface, const std::string& text) {
  const Cached& font = CachedFor(surface.TextFont());
  const std::vector<std::string> lines = SplitLines(text);
  const bool drawable = surface.Width() > 0 && surface.Height() > 0;
  // Text is drawn again at the device's resolution, where its glyphs are
  // sharper than any scaled-up picture of them.
  const int scale = std::max(deviceScale_, surface.Scale());
  HFONT deviceFont = nullptr;
  if (drawable && scale > 1) {
    surface.SetScale(scale);
    deviceFont = DeviceFont(surface.TextFont(), scale);
  }
  const Color fore = surface.ForeColor();
  double x = surface.CurrentX();
  double y = surface.CurrentY();
  for (std::size_t i = 0; i < lines.size(); ++i) {
    if (drawable) {
      const std::wstring line = Widen(lines[i]);
      const int px = static_cast<int>(std::floor(x));
      const int py = static_cast<int>(std::floor(y));
      PrintLine(surface, 1, font.handle, line, px, py, font.overhang, font.height, fore);
      if (deviceFont) {
        PrintLine(surface, scale, deviceFont, line, px, py, font.overhang, font.height, fore);
      }
    }
    if (i + 1 < lines.size()) {
      y += font.height;
      x = 0;
    }
  }
  surface.SetCurrentX(0);
  surface.SetCurrentY(y + font.height);
}

}  // namespace platform::win32
