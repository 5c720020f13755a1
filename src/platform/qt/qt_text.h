// SPDX-License-Identifier: MIT
#pragma once

#include <chrono>
#include <condition_variable>
#include <memory>
#include <mutex>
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

  // Waits for the preload, at most limit: a font file that hangs the
  // thread must not hang the start. Late, the bar starts without what it
  // found (the printer looks the faces up again as it needs them), and
  // the thread's answer is dropped when it comes.
  void Wait(std::chrono::milliseconds limit = kWaitLimit);
  static constexpr std::chrono::milliseconds kWaitLimit{10000};
  // After Wait: the installed faces that cover Japanese, best first; empty
  // when the preload did not end in time.
  const std::vector<std::string>& JapaneseFaces() const { return japaneseFaces_; }
  // After Wait: the desktop's face and the first Japanese one, opened and
  // with their hinting set up, which the first text would wait for; null
  // when the preload did not end in time.
  std::unique_ptr<freetype::FaceStore> TakeFaces() { return std::move(faces_); }

 private:
  // What the thread works on. It is shared with the thread, so that one
  // given up on finishes with it on its own.
  struct Work {
    std::mutex mutex;
    std::condition_variable ended;
    bool done = false;
    std::vector<std::string> japaneseFaces;
    std::unique_ptr<freetype::FaceStore> faces;
  };
  std::shared_ptr<Work> work_;
  std::thread thread_;
  std::vector<std::string> japaneseFaces_;
  std::unique_ptr<freetype::FaceStore> faces_;
};

}  // namespace platform::qt
