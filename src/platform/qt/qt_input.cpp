#include "platform/qt/qt_input.h"

#include <QCursor>
#include <QGuiApplication>
#include <QScreen>

#include "platform/qt/qt_keyboard.h"
#include "platform/qt/qt_pointer_motion.h"
#include "platform/qt/qt_units.h"

namespace platform::qt {

QtInput::QtInput(const KeyboardState& keyboard)
    : keyboard_(keyboard), motion_(std::make_unique<PointerMotionWatch>([this] {
        if (onPointerMotion) onPointerMotion();
      })) {}

QtInput::~QtInput() = default;

bool QtInput::ReportsPointerMotion() {
  return motion_->Active();
}

bool QtInput::ReportsCrossings() {
  return motion_->Active();
}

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
