// SPDX-License-Identifier: MIT
#pragma once

#include <QPoint>
#include <QPointer>
#include <QTimer>
#include <QWidget>
#include <string>

#include "platform/surface.h"

namespace platform::freetype {
class FreeTypeText;
}

namespace platform::qt {

// The tool tips of the launcher's surfaces (the bar's slot paths), printed
// by the launcher's own text printer. Qt's tool tip is a label in Qt's text
// stack: the first tip would load Qt's database of every installed face,
// its shaper and a mapped Japanese font, several megabytes kept for the
// rest of the run, for one line of text. One tip window serves them all.
class TipWindow {
 public:
  explicit TipWindow(freetype::FreeTypeText& text);
  ~TipWindow();
  TipWindow(const TipWindow&) = delete;
  TipWindow& operator=(const TipWindow&) = delete;

  // Shows the text for its owner next to the pointer (global logical
  // pixels), where Qt puts its tips, kept on the screen.
  void Show(QPoint pointer, const std::string& text, const void* owner);
  // Hides the tip if that owner's is shown.
  void HideFor(const void* owner);

  bool Visible() const;
  const std::string& Text() const { return shown_; }
  // The tip's window, once a tip was shown.
  QWidget* Widget() const { return widget_; }

 private:
  class TipWidget;
  void Hide();

  freetype::FreeTypeText& text_;
  Surface picture_;
  QPointer<QWidget> widget_;
  QTimer expire_;
  std::string shown_;
  const void* owner_ = nullptr;
};

}  // namespace platform::qt
