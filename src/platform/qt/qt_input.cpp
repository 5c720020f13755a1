#include "platform/qt/qt_input.h"

#include <QCursor>
#include <QGuiApplication>
#include <QScreen>

#include "platform/qt/qt_keyboard.h"
#include "platform/qt/qt_units.h"

namespace platform::qt {

Point QtInput::CursorPos() {
  const QPoint position = QCursor::pos();
  return Point{position.x(), position.y()};
}

int QtInput::KeyState(int virtualKey) {
  return keyboard_.KeyState(virtualKey);
}

int QtScreen::WidthTwips() {
  const QScreen* screen = QGuiApplication::primaryScreen();
  return screen ? PixelsToTwips(screen->geometry().width()) : 0;
}

int QtScreen::HeightTwips() {
  const QScreen* screen = QGuiApplication::primaryScreen();
  return screen ? PixelsToTwips(screen->geometry().height()) : 0;
}

}  // namespace platform::qt
