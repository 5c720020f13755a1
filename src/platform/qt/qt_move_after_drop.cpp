// SPDX-License-Identifier: MIT
#include "platform/qt/qt_move_after_drop.h"

#include <xcb/xcb.h>
#include <xcb/xinput.h>
#include <QCoreApplication>
#include <QGuiApplication>
#include <cmath>
#include <utility>

#include "platform/input.h"

namespace platform::qt {

namespace {

int ButtonsOfMask(std::uint32_t mask) {
  // Bit n is button n: 1 left, 2 middle, 3 right.
  int buttons = 0;
  if (mask & (1u << 1)) buttons |= kButtonLeft;
  if (mask & (1u << 2)) buttons |= kButtonMiddle;
  if (mask & (1u << 3)) buttons |= kButtonRight;
  return buttons;
}

int ButtonsOfState(std::uint16_t state) {
  int buttons = 0;
  if (state & XCB_BUTTON_MASK_1) buttons |= kButtonLeft;
  if (state & XCB_BUTTON_MASK_2) buttons |= kButtonMiddle;
  if (state & XCB_BUTTON_MASK_3) buttons |= kButtonRight;
  return buttons;
}

}  // namespace

MoveAfterDrop::MoveAfterDrop(std::function<void(int, QPoint)> onSwallowed)
    : onSwallowed_(std::move(onSwallowed)) {
  auto* x11 = qGuiApp ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
  if (!x11 || !x11->connection()) return;
  const xcb_query_extension_reply_t* extension =
      xcb_get_extension_data(x11->connection(), &xcb_input_id);
  if (extension && extension->present) xinputOpcode_ = extension->major_opcode;
}

MoveAfterDrop::~MoveAfterDrop() {
  Listen(false);
}

void MoveAfterDrop::Listen(bool on) {
  if (on == listening_ || !QCoreApplication::instance()) return;
  listening_ = on;
  if (on) {
    QCoreApplication::instance()->installNativeEventFilter(this);
  } else {
    QCoreApplication::instance()->removeNativeEventFilter(this);
  }
}

void MoveAfterDrop::Arm(std::uint32_t window) {
  auto* x11 = qGuiApp ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
  if (!x11 || !x11->connection() || window == 0) return;
  window_ = window;
  pending_.reset();
  Listen(true);
}

void MoveAfterDrop::Delivered() {
  pending_.reset();
  Listen(false);
}

bool MoveAfterDrop::nativeEventFilter(const QByteArray& type, void* message, qintptr*) {
  if (type != "xcb_generic_event_t") return false;
  const auto* event = static_cast<const xcb_generic_event_t*>(message);
  std::optional<Move> move;
  if ((event->response_type & 0x7F) == XCB_MOTION_NOTIFY) {
    const auto* motion = static_cast<const xcb_motion_notify_event_t*>(message);
    if (motion->event == window_)
      move = Move{ButtonsOfState(motion->state), QPoint(motion->event_x, motion->event_y)};
  } else if ((event->response_type & 0x7F) == XCB_GE_GENERIC && xinputOpcode_ != 0) {
    const auto* generic = static_cast<const xcb_ge_generic_event_t*>(message);
    if (generic->extension == xinputOpcode_ && generic->event_type == XCB_INPUT_MOTION) {
      const auto* motion = static_cast<const xcb_input_motion_event_t*>(message);
      if (motion->event == window_) {
        const std::uint32_t mask =
            motion->buttons_len > 0 ? *xcb_input_button_press_button_mask(motion) : 0;
        move = Move{ButtonsOfMask(mask),
                    QPoint(static_cast<int>(std::floor(motion->event_x / 65536.0)),
                           static_cast<int>(std::floor(motion->event_y / 65536.0)))};
      }
    }
  }
  if (!move) return false;
  // Qt handles the event after this filter, and either delivers the move
  // or drops it; what it did is known once its handling is over.
  Listen(false);
  pending_ = move;
  QMetaObject::invokeMethod(
      this, [this] { HandOn(); }, Qt::QueuedConnection);
  return false;
}

void MoveAfterDrop::HandOn() {
  const std::optional<Move> move = std::exchange(pending_, std::nullopt);
  if (move && onSwallowed_) onSwallowed_(move->buttons, move->inWindow);
}

}  // namespace platform::qt
