#pragma once

#include "platform/win32/win32_api.h"

#include <optional>
#include <string>

#include "platform/text.h"

namespace platform::win32 {

// The GDI font a surface prints with: its face, or the nearest Japanese
// face the font mapper finds when that one is missing (Windows' own
// fallback for a Shift-JIS request), at the surface's size in 96-DPI
// pixels. An empty face asks for the desktop's message font.
HFONT CreateSurfaceFont(const Font& font);

// Prints with GDI into a DIB section that holds a copy of the pixels under
// the text, so anti-aliased glyphs blend with what is there; the pixels are
// then copied back.
class Win32TextRenderer : public TextRenderer {
 public:
  Win32TextRenderer();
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
    int height = 0;
    int overhang = 0;
  };
  const Cached& CachedFor(const Font& font);
  void PrintLine(Surface& surface, const std::wstring& line, int x, int y, const Cached& font);

  HDC dc_;
  std::optional<Cached> cached_;
};

}  // namespace platform::win32
