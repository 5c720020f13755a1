// SPDX-License-Identifier: MIT
#pragma once

#include "platform/win32/win32_api.h"

#include <memory>
#include <optional>
#include <string>

#include "platform/text.h"

namespace platform::win32 {

class FallbackFaces;

// The GDI font a surface prints with: its face, or the nearest Japanese
// face the font mapper finds when that one is missing (Windows' own
// fallback for a Shift-JIS request), at the surface's size in 96-DPI
// pixels times scale. An empty face asks for the desktop's message font.
HFONT CreateSurfaceFont(const Font& font, int scale = 1);

// Whether GDI has a face of that family.
bool FaceInstalled(const std::wstring& face);

// The face to ask GDI for: the named one when it is installed, else the
// first installed of the proportional Japanese faces a Windows or a Wine
// setup has (the same family under its English name, Meiryo UI, Yu
// Gothic UI, IPA P Gothic, Noto Sans CJK JP), else the named one, which
// leaves the choice to the font mapper.
std::wstring InstalledFace(const std::wstring& wanted);

// Prints with GDI into a DIB section that holds a copy of the pixels under
// the text, so anti-aliased glyphs blend with what is there; the pixels are
// then copied back. On a dense screen the text is printed again into the
// surface's device companion, with the font at the device's size.
class Win32TextRenderer : public TextRenderer {
 public:
  explicit Win32TextRenderer(int deviceScale = 1);
  ~Win32TextRenderer() override;
  Win32TextRenderer(const Win32TextRenderer&) = delete;
  Win32TextRenderer& operator=(const Win32TextRenderer&) = delete;

  void Print(Surface& surface, const std::string& text) override;

  // The face the font mapper chose for a surface font (for the tests).
  std::wstring ChosenFace(const Font& font);

 private:
  // Building a font and its metrics on every print would cost more than
  // the drawing itself.
  struct Cached {
    Font font;
    HFONT handle = nullptr;
    HFONT deviceHandle = nullptr;  // at the scale of the surface's companion
    int deviceScale = 1;
    int height = 0;
    int overhang = 0;
  };
  const Cached& CachedFor(const Font& font);
  HFONT DeviceFont(const Font& font, int scale);
  void Delete(HFONT font);
  // One line at (x, y) into the surface's logical pixels (scale 1) or into
  // its device companion.
  void PrintLine(Surface& surface, int scale, HFONT font, const std::wstring& line, int x, int y,
                 int overhang, int lineHeight, Color fore);

  HDC dc_;
  int deviceScale_;
  std::unique_ptr<FallbackFaces> fallbacks_;
  std::optional<Cached> cached_;
};

}  // namespace platform::win32
