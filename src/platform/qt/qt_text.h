#pragma once

#include <memory>
#include <string>
#include <thread>
#include <vector>

#include <QFont>
#include <QString>

#include "platform/freetype/face_store.h"
#include "platform/freetype/freetype_text.h"
#include "platform/surface.h"
#include "platform/text.h"

namespace platform::qt {

// The face of the Japanese desktop's dialogs and menus.
inline const char* const kDialogFace = "ＭＳ Ｐゴシック";

// Faces that hold the Japanese glyphs, asked for after the named face.
inline const char* const kJapaneseFaces[] = {"IPAPGothic", "IPAGothic", "Noto Sans CJK JP"};

// The font of Qt's own controls for a surface font: its face when
// installed, else a Japanese face that has the glyphs, at its size. japaneseFaces are the
// installed ones, best first (FindJapaneseFaces); empty: the faces above.
QFont FontFor(const Font& font, const std::vector<std::string>& japaneseFaces = {});

// What the surfaces print with: the desktop's face for those that name
// none, then the installed Japanese faces (FindJapaneseFaces).
freetype::TextSetup DesktopTextSetup(std::vector<std::string> japaneseFaces);

// Loads a fontconfig configuration (every configuration file and font
// cache of the machine, a few milliseconds), finds the Japanese faces and
// opens the faces the first text needs, on a thread of its own, so that it
// overlaps the work before the first text that needs no fonts, above all
// connecting to the X server. Create it before the QApplication.
class FontConfigPreload {
 public:
  FontConfigPreload();
  ~FontConfigPreload();
  FontConfigPreload(const FontConfigPreload&) = delete;
  FontConfigPreload& operator=(const FontConfigPreload&) = delete;

  void Wait();
  // After Wait: the installed faces that cover Japanese, best first.
  const std::vector<std::string>& JapaneseFaces() const { return japaneseFaces_; }
  // After Wait: the desktop's face and the first Japanese one, opened and
  // with their hinting set up, which the first text would wait for.
  std::unique_ptr<freetype::FaceStore> TakeFaces() { return std::move(faces_); }

 private:
  std::thread thread_;
  std::vector<std::string> japaneseFaces_;
  std::unique_ptr<freetype::FaceStore> faces_;
};

}  // namespace platform::qt
