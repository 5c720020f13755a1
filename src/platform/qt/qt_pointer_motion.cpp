// SPDX-License-Identifier: MIT
#include "platform/qt/qt_pointer_motion.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <utility>

#include "platform/qt/qt_watched_places.h"

#include <QtGui/qguiapplication_platform.h>
#include <xcb/xcb.h>
#include <xcb/xfixes.h>
#include <xcb/xinput.h>
#include <QAbstractEventDispatcher>
#include <QCoreApplication>
#include <QGuiApplication>

namespace platform::qt {

namespace {

constexpr std::uint32_t Bit(int event) {
  return std::uint32_t{1} << event;
}

QPoint FromFixed(xcb_input_fp1616_t x, xcb_input_fp1616_t y) {
  return {static_cast<int>(std::floor(x / 65536.0)), static_cast<int>(std::floor(y / 65536.0))};
}

bool IsRawButtonRelease(const void* message, std::uint8_t xinputOpcode) {
  const auto* event = static_cast<const xcb_generic_event_t*>(message);
  if ((event->response_type & 0x7F) != XCB_GE_GENERIC) return false;
  const auto* generic = static_cast<const xcb_ge_generic_event_t*>(message);
  return generic->extension == xinputOpcode && generic->event_type == XCB_INPUT_RAW_BUTTON_RELEASE;
}

bool IsMaster(std::uint16_t device, const std::vector<std::uint16_t>& masterPointers) {
  return std::find(masterPointers.begin(), masterPointers.end(), device) != masterPointers.end();
}

// The master pointers' device ids; none when the server does not answer,
// and then no XInput 2 event gives a place.
std::vector<std::uint16_t> QueryMasterPointers(xcb_connection_t* connection) {
  std::vector<std::uint16_t> ids;
  xcb_input_xi_query_device_reply_t* reply = xcb_input_xi_query_device_reply(
      connection, xcb_input_xi_query_device(connection, XCB_INPUT_DEVICE_ALL_MASTER), nullptr);
  if (!reply) return ids;
  for (xcb_input_xi_device_info_iterator_t it = xcb_input_xi_query_device_infos_iterator(reply);
       it.rem; xcb_input_xi_device_info_next(&it)) {
    if (it.data->type == XCB_INPUT_DEVICE_TYPE_MASTER_POINTER) ids.push_back(it.data->deviceid);
  }
  std::free(reply);
  return ids;
}

}  // namespace

PointerNews ReadPointerEvent(const void* message, std::uint8_t xinputOpcode,
                             const std::vector<std::uint16_t>& masterPointers) {
  using Kind = PointerNews::Kind;
  const auto* event = static_cast<const xcb_generic_event_t*>(message);
  // Another client may send any place it likes.
  const bool sent = (event->response_type & 0x80) != 0;
  switch (event->response_type & 0x7F) {
    // Core events are the master pointer's.
    case XCB_MOTION_NOTIFY: {
      if (sent) return {Kind::kElsewhere, {}};
      const auto* motion = static_cast<const xcb_motion_notify_event_t*>(message);
      return {Kind::kAt, QPoint(motion->root_x, motion->root_y)};
    }
    case XCB_ENTER_NOTIFY: {
      if (sent) return {Kind::kElsewhere, {}};
      const auto* enter = static_cast<const xcb_enter_notify_event_t*>(message);
      return {Kind::kAt, QPoint(enter->root_x, enter->root_y)};
    }
    case XCB_LEAVE_NOTIFY:
      return {Kind::kElsewhere, {}};
    case XCB_GE_GENERIC:
      break;
    default:
      return {};
  }
  const auto* generic = static_cast<const xcb_ge_generic_event_t*>(message);
  if (generic->extension != xinputOpcode) return {};
  switch (generic->event_type) {
    case XCB_INPUT_RAW_MOTION:
    case XCB_INPUT_RAW_TOUCH_BEGIN:
    case XCB_INPUT_RAW_TOUCH_UPDATE:
      return {Kind::kRawMotion, {}};
    // What the toolkit selected on its windows, in XInput 2 form; it selects
    // motion of slave devices too (for their scroll valuators).
    case XCB_INPUT_MOTION: {
      const auto* motion = static_cast<const xcb_input_motion_event_t*>(message);
      if (!IsMaster(motion->deviceid, masterPointers)) return {Kind::kElsewhere, {}};
      return {Kind::kAt, FromFixed(motion->root_x, motion->root_y)};
    }
    case XCB_INPUT_ENTER: {
      const auto* enter = static_cast<const xcb_input_enter_event_t*>(message);
      if (!IsMaster(enter->deviceid, masterPointers)) return {Kind::kElsewhere, {}};
      return {Kind::kAt, FromFixed(enter->root_x, enter->root_y)};
    }
    case XCB_INPUT_LEAVE:
      return {Kind::kElsewhere, {}};
    default:
      return {};
  }
}

PointerMotionWatch::PointerMotionWatch(std::function<void()> onMotion)
    : onMotion_(std::move(onMotion)) {
  auto* x11 = qGuiApp ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
  if (!x11 || !x11->connection()) return;
  connection_ = x11->connection();
  const xcb_query_extension_reply_t* extension = xcb_get_extension_data(connection_, &xcb_input_id);
  if (!extension || !extension->present) return;
  opcode_ = extension->major_opcode;
  const xcb_setup_t* setup = xcb_get_setup(connection_);
  const xcb_screen_iterator_t screen = xcb_setup_roots_iterator(setup);
  if (!screen.rem) return;
  root_ = screen.data->root;
  masterPointers_ = QueryMasterPointers(connection_);
  // Touch screens move the pointer through raw touch events; servers older
  // than XInput 2.2 refuse that mask, and motion alone is enough there.
  const std::uint32_t motion = Bit(XCB_INPUT_RAW_MOTION);
  const std::uint32_t touch = Bit(XCB_INPUT_RAW_TOUCH_BEGIN) | Bit(XCB_INPUT_RAW_TOUCH_UPDATE);
  if (Select(motion | touch)) {
    rawMask_ = motion | touch;
  } else if (Select(motion)) {
    rawMask_ = motion;
  }
  active_ = rawMask_ != 0;
  if (!active_) return;
  watched_ = std::make_unique<WatchedPlaces>(connection_, root_);
  WatchDrags();
  QCoreApplication::instance()->installNativeEventFilter(this);
  // Before the event loop sleeps, every event read so far has been seen.
  if (QAbstractEventDispatcher* dispatcher = QAbstractEventDispatcher::instance()) {
    batchDone_ = QObject::connect(dispatcher, &QAbstractEventDispatcher::aboutToBlock,
                                  [this] { ReportRawMotion(); });
  }
}

PointerMotionWatch::~PointerMotionWatch() {
  if (!active_) return;
  watched_.reset();
  QObject::disconnect(batchDone_);
  if (QCoreApplication::instance()) QCoreApplication::instance()->removeNativeEventFilter(this);
  Select(0);
}

bool PointerMotionWatch::WatchDrags() {
  const xcb_query_extension_reply_t* xfixes = xcb_get_extension_data(connection_, &xcb_xfixes_id);
  if (!xfixes || !xfixes->present) return false;
  static constexpr char kName[] = "XdndSelection";
  // Both asked for before either answer is awaited: one round trip.
  const auto version = xcb_xfixes_query_version(connection_, 5, 0);
  const auto atomCookie = xcb_intern_atom(connection_, 0, sizeof kName - 1, kName);
  std::free(xcb_xfixes_query_version_reply(connection_, version, nullptr));
  xcb_intern_atom_reply_t* atom = xcb_intern_atom_reply(connection_, atomCookie, nullptr);
  if (!atom) return false;
  xcb_xfixes_select_selection_input(connection_, root_, atom->atom,
                                    XCB_XFIXES_SELECTION_EVENT_MASK_SET_SELECTION_OWNER);
  std::free(atom);
  xfixesEvent_ = xfixes->first_event;
  return true;
}

void PointerMotionWatch::SetEverywhere(bool everywhere) {
  if (!active_) return;
  everywhere_ = everywhere || xfixesEvent_ == 0;
  SelectForState();
}

void PointerMotionWatch::SelectForState() {
  if (dragging_) {
    Select(rawMask_ | Bit(XCB_INPUT_RAW_BUTTON_RELEASE));
  } else {
    Select(everywhere_ ? rawMask_ : 0);
  }
}

void PointerMotionWatch::SetWatchedPlaces(const std::vector<PixelRect>& places) {
  if (watched_) watched_->Set(places);
}

bool PointerMotionWatch::Select(std::uint32_t mask) {
  struct {
    xcb_input_event_mask_t head;
    std::uint32_t bits;
  } selection{{XCB_INPUT_DEVICE_ALL_MASTER, 1}, mask};
  const xcb_void_cookie_t cookie =
      xcb_input_xi_select_events_checked(connection_, root_, 1, &selection.head);
  if (xcb_generic_error_t* error = xcb_request_check(connection_, cookie)) {
    std::free(error);
    return false;
  }
  return true;
}

void PointerMotionWatch::Moved(std::optional<QPoint> knownAt) {
  known_ = knownAt;
  rawPending_ = false;
  if (onMotion_) onMotion_();
}

void PointerMotionWatch::ReportRawMotion() {
  if (!rawPending_) return;
  rawPending_ = false;
  if (onMotion_) onMotion_();
}

bool PointerMotionWatch::nativeEventFilter(const QByteArray& eventType, void* message,
                                           qintptr* /*result*/) {
  if (eventType != "xcb_generic_event_t") return false;
  auto* event = static_cast<xcb_generic_event_t*>(message);
  if (xfixesEvent_ != 0 &&
      (event->response_type & 0x7F) == xfixesEvent_ + XCB_XFIXES_SELECTION_NOTIFY) {
    const auto* notify = static_cast<xcb_xfixes_selection_notify_event_t*>(message);
    if (notify->owner != XCB_NONE && !dragging_) {
      // A drag has begun somewhere: its moves are heard of until it ends.
      dragging_ = true;
      SelectForState();
      Moved(std::nullopt);
    }
    return false;
  }
  if (IsRawButtonRelease(message, opcode_)) {
    // The button that held a drag let go: the drop is on its way, and the
    // drag's moves are over.
    if (dragging_) {
      dragging_ = false;
      SelectForState();
    }
    return true;
  }
  const PointerNews news = ReadPointerEvent(message, opcode_, masterPointers_);
  switch (news.kind) {
    case PointerNews::Kind::kNothing:
      return false;
    case PointerNews::Kind::kRawMotion:
      // The hand moved; where to, a master pointer's event on our window
      // tells right after, if the pointer is on one and nobody else has
      // grabbed it. Any number of them in one batch make one report.
      known_.reset();
      rawPending_ = true;
      // Only this program asked for them; the toolkit has no use for them.
      return true;
    // The pointer crossed or moved over one of our windows, warped or not.
    // The toolkit handles these as well.
    case PointerNews::Kind::kAt:
      Moved(news.place);
      return false;
    case PointerNews::Kind::kElsewhere:
      Moved(std::nullopt);
      return false;
  }
  return false;
}

}  // namespace platform::qt
