// SPDX-License-Identifier: MIT
#include "platform/qt/qt_input.h"

#include <algorithm>

#include <QCursor>
#include <QGuiApplication>
#include <QScreen>

#include "platform/qt/qt_keyboard.h"
#include "platform/qt/qt_pointer_motion.h"
#include "platform/qt/qt_screen_origin.h"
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

namespace {

// Whether the X server's pixels are the logical pixels on every screen.
bool UnscaledScreens() {
  const QList<QScreen*> screens = QGuiApplication::screens();
  return std::all_of(screens.begin(), screens.end(),
                     [](const QScreen* s) { return s->devicePixelRatio() == 1.0; });
}

}  // namespace

std::optional<Point> QtInput::KnownCursorPos() {
  const std::optional<QPoint> known = motion_->KnownPosition();
  if (!known || !UnscaledScreens()) return std::nullopt;
  const QPoint origin = PrimaryOrigin();
  return Point{known->x() - origin.x(), known->y() - origin.y()};
}

bool QtInput::CanListenToItsOwnAlone() {
  return motion_->HearsOfDrags() && UnscaledScreens();
}

void QtInput::SetMotionEverywhere(bool everywhere) {
  motion_->SetEverywhere(everywhere || !CanListenToItsOwnAlone());
}

void QtInput::SetWatchedPlaces(const std::vector<PixelRect>& places) {
  if (!CanListenToItsOwnAlone()) return;
  // Counted from the primary screen's corner, as the logic counts.
  const QPoint origin = PrimaryOrigin();
  std::vector<PixelRect> onRoot;
  for (const PixelRect& p : places) {
    onRoot.push_back(
        {p.left + origin.x(), p.top + origin.y(), p.right + origin.x(), p.bottom + origin.y()});
  }
  motion_->SetWatchedPlaces(onRoot);
}

Point QtInput::CursorPos() {
  // A pointer on one of our windows is where the master pointer's last
  // event there said, as long as no move came after it (see
  // PointerMotionWatch); asking the X server would cost a round trip on
  // every poll tick of a moving hand. Anywhere else, or while another
  // client holds the pointer (a drag from another program), only the
  // server knows the place.
  if (const std::optional<Point> known = KnownCursorPos()) return *known;
  const QPoint position = QCursor::pos() - PrimaryOrigin();
  return Point{position.x(), position.y()};
}

int QtInput::KeyState(int virtualKey) {
  return keyboard_.KeyState(virtualKey);
}

}  // namespace platform::qt
