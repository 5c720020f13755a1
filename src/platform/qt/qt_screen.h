// SPDX-License-Identifier: MIT
#pragma once

#include <QObject>

#include "platform/input.h"
#include "platform/qt/qt_gate.h"

class QScreen;

namespace platform::qt {

class FullScreenWatch;

// Hears Qt's screen signals (RandR on X11): a primary screen changed,
// added or removed, a screen's geometry or scale changed.
class QtScreen : public Screen {
 public:
  explicit QtScreen(HandlerGate& gate);
  ~QtScreen() override;
  QtScreen(const QtScreen&) = delete;
  QtScreen& operator=(const QtScreen&) = delete;

  int WidthTwips() override;
  int HeightTwips() override;
  // On X11, from the window manager's active window.
  bool ActiveWindowFullScreen() override;
  void SetFullScreenWatch(const FullScreenWatch* watch) { fullScreenWatch_ = watch; }

 private:
  void Watch(QScreen* screen);
  // Several signals come for one change: they make one report, once Qt
  // has told them all.
  void Changed();

  HandlerGate& gate_;
  QObject context_;
  bool reportPending_ = false;
  const FullScreenWatch* fullScreenWatch_ = nullptr;
};

}  // namespace platform::qt
