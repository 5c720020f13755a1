#pragma once

#include <optional>

#include <QFont>
#include <QString>

#include "platform/text.h"

namespace platform::qt {

// Faces that hold the Japanese glyphs, asked for after the named face.
inline const char* const kJapaneseFaces[] = {"IPAPGothic", "IPAGothic", "Noto Sans CJK JP"};

// Points are converted at 96 dots per inch, as on a Windows desktop at
// normal size: 11.25 pt is 15 px, 9 pt is 12 px.
int PointsToPixels(double points);

// The font a surface prints with: its face when installed, else a Japanese
// face that has the glyphs, at the surface's size.
QFont FontFor(const Font& font);

class QtTextRenderer : public TextRenderer {
 public:
  void Print(Surface& surface, const std::string& text) override;

 private:
  // Building a font and its metrics on every print would cost more than
  // the drawing itself.
  struct Cached {
    Font font;
    QFont qfont;
    int ascent = 0;
    int height = 0;
  };
  const Cached& CachedFor(const Font& font);

  std::optional<Cached> cached_;
};

}  // namespace platform::qt
