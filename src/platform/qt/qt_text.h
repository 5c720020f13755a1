#pragma once

#include <optional>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include <QFont>
#include <QString>

#include "platform/text.h"

namespace platform::qt {

// The face of the Japanese desktop's dialogs and menus.
inline const char* const kDialogFace = "ＭＳ Ｐゴシック";

// Faces that hold the Japanese glyphs, asked for after the named face.
inline const char* const kJapaneseFaces[] = {"IPAPGothic", "IPAGothic", "Noto Sans CJK JP"};

// Points are converted at 96 dots per inch, as on a Windows desktop at
// normal size: 11.25 pt is 15 px, 9 pt is 12 px.
int PointsToPixels(double points);

// The font a surface prints with: its face when installed, else a Japanese
// face that has the glyphs, at the surface's size. japaneseFaces are the
// installed ones, best first (FindJapaneseFaces); empty: the faces above.
QFont FontFor(const Font& font, const std::vector<std::string>& japaneseFaces = {});

// Reads fontconfig's configuration (every configuration file and font
// cache of the machine, a few milliseconds) on a thread of its own, so that
// it overlaps the work before the first text that needs no fonts, above
// all connecting to the X server. Create it before the QApplication; Wait
// (or the destructor) returns once the configuration is loaded, and Qt's
// own call then finds it there. fontconfig loads its configuration
// thread-safely: a concurrent first call from Qt would only repeat the work.
class FontConfigPreload {
 public:
  FontConfigPreload();
  ~FontConfigPreload();
  FontConfigPreload(const FontConfigPreload&) = delete;
  FontConfigPreload& operator=(const FontConfigPreload&) = delete;

  void Wait();
  // After Wait: the installed faces that cover Japanese, best first.
  const std::vector<std::string>& JapaneseFaces() const { return japaneseFaces_; }

 private:
  std::thread thread_;
  std::vector<std::string> japaneseFaces_;
};

class QtTextRenderer : public TextRenderer {
 public:
  // japaneseFaces as for FontFor.
  explicit QtTextRenderer(std::vector<std::string> japaneseFaces = {})
      : japaneseFaces_(std::move(japaneseFaces)) {}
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

  std::vector<std::string> japaneseFaces_;
  std::optional<Cached> cached_;
};

}  // namespace platform::qt
