// SPDX-License-Identifier: MIT
#include "platform/qt/qt_screen.h"

#include <QGuiApplication>
#include <QScreen>

#include "platform/qt/qt_full_screen.h"
#include "platform/qt/qt_units.h"

namespace platform::qt {

QtScreen::QtScreen(HandlerGate& gate) : gate_(gate) {
  if (!qGuiApp) return;
  QObject::connect(qGuiApp, &QGuiApplication::primaryScreenChanged, &context_,
                   [this](QScreen*) { Changed(); });
  QObject::connect(qGuiApp, &QGuiApplication::screenAdded, &context_, [this](QScreen* screen) {
    Watch(screen);
    Changed();
  });
  QObject::connect(qGuiApp, &QGuiApplication::screenRemoved, &context_,
                   [this](QScreen*) { Changed(); });
  for (QScreen* screen : QGuiApplication::screens()) Watch(screen);
}

QtScreen::~QtScreen() = default;

void QtScreen::Watch(QScreen* screen) {
  // A screen other than the primary moves nothing of ours until it becomes
  // the primary, which primaryScreenChanged tells; but the primary's place
  // may shift when another changes size beside it.
  QObject::connect(screen, &QScreen::geometryChanged, &context_,
                   [this](const QRect&) { Changed(); });
  QObject::connect(screen, &QScreen::logicalDotsPerInchChanged, &context_,
                   [this](qreal) { Changed(); });
}

void QtScreen::Changed() {
  if (reportPending_) return;
  reportPending_ = true;
  QMetaObject::invokeMethod(
      &context_,
      [this] {
        reportPending_ = false;
        CallHandler(gate_, onChanged);
      },
      Qt::QueuedConnection);
}

int QtScreen::WidthTwips() {
  const QScreen* screen = QGuiApplication::primaryScreen();
  return screen ? PixelsToTwips(screen->geometry().width()) : 0;
}

bool QtScreen::ActiveWindowFullScreen() {
  return fullScreenWatch_ != nullptr && fullScreenWatch_->FullScreen();
}

int QtScreen::HeightTwips() {
  const QScreen* screen = QGuiApplication::primaryScreen();
  return screen ? PixelsToTwips(screen->geometry().height()) : 0;
}

}  // namespace platform::qt
