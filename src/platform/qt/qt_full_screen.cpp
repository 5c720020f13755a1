// SPDX-License-Identifier: MIT
#include "platform/qt/qt_full_screen.h"

#include <xcb/xcb.h>

#include <cstdlib>

#include <QByteArray>
#include <QCoreApplication>
#include <QGuiApplication>
#include <QScreen>
#include <QWindow>

#include "platform/handler_gate.h"
#include "platform/input.h"
#include "platform/qt/qt_x11.h"

namespace platform::qt {

namespace {

constexpr std::uint32_t kListenMask =
    XCB_EVENT_MASK_PROPERTY_CHANGE | XCB_EVENT_MASK_STRUCTURE_NOTIFY;

// Errors of requests on windows that may be gone by now stay out of Qt's
// error log: the reply (or error) of a checked request is thrown away.
void Discard(xcb_connection_t* c, xcb_void_cookie_t cookie) {
  xcb_discard_reply(c, cookie.sequence);
}

}  // namespace

FullScreenWatch::FullScreenWatch(xcb_connection_t* connection, std::uint32_t root,
                                 HandlerGate& gate, Screen& screen)
    : connection_(connection), root_(root), gate_(gate), screen_(screen) {
  if (!connection_ || root_ == XCB_WINDOW_NONE) return;
  InternAtoms();
  if (activeAtom_ == XCB_ATOM_NONE) return;
  // Added to what Qt already hears of on the root; each client has its
  // own mask there, so nobody else's changes.
  std::uint32_t mask = XCB_EVENT_MASK_PROPERTY_CHANGE;
  const xcb_get_window_attributes_cookie_t cookie = xcb_get_window_attributes(connection_, root_);
  if (auto* reply = xcb_get_window_attributes_reply(connection_, cookie, nullptr)) {
    mask |= reply->your_event_mask;
    std::free(reply);
  }
  xcb_change_window_attributes(connection_, root_, XCB_CW_EVENT_MASK, &mask);
  QCoreApplication::instance()->installNativeEventFilter(this);
  FollowActiveWindow();
  stateFull_ = active_ != XCB_WINDOW_NONE && StateIsFullScreen(active_);
  fullScreen_ = stateFull_ && CentreOnPrimaryScreen(active_);
}

FullScreenWatch::~FullScreenWatch() {
  if (QCoreApplication::instance()) QCoreApplication::instance()->removeNativeEventFilter(this);
}

void FullScreenWatch::InternAtoms() {
  qt::InternAtoms(connection_, {
                                   {"_NET_ACTIVE_WINDOW", &activeAtom_},
                                   {"_NET_WM_STATE", &stateAtom_},
                                   {"_NET_WM_STATE_FULLSCREEN", &fullScreenAtom_},
                               });
}

bool FullScreenWatch::Ours(std::uint32_t window) {
  for (const QWindow* w : QGuiApplication::allWindows())
    if (w->handle() && static_cast<std::uint32_t>(w->winId()) == window) return true;
  return false;
}

void FullScreenWatch::FollowActiveWindow() {
  std::uint32_t active = XCB_WINDOW_NONE;
  const xcb_get_property_cookie_t cookie =
      xcb_get_property(connection_, 0, root_, activeAtom_, XCB_ATOM_WINDOW, 0, 1);
  if (auto* reply = xcb_get_property_reply(connection_, cookie, nullptr)) {
    if (reply->format == 32 && xcb_get_property_value_length(reply) >= 4)
      active = *static_cast<const std::uint32_t*>(xcb_get_property_value(reply));
    std::free(reply);
  }
  // Our own windows are never full-screen, and their masks are Qt's.
  if (active != XCB_WINDOW_NONE && Ours(active)) active = XCB_WINDOW_NONE;
  const std::uint32_t none = 0;
  if (active_ != XCB_WINDOW_NONE && active != active_)
    Discard(connection_,
            xcb_change_window_attributes_checked(connection_, active_, XCB_CW_EVENT_MASK, &none));
  active_ = active;
  // Asked again for the same id too: a window made since under an id the
  // server gave out again (a program started anew) is another window.
  if (active_ != XCB_WINDOW_NONE)
    Discard(connection_, xcb_change_window_attributes_checked(connection_, active_,
                                                              XCB_CW_EVENT_MASK, &kListenMask));
  xcb_flush(connection_);
}

bool FullScreenWatch::StateIsFullScreen(std::uint32_t window) const {
  bool full = false;
  const xcb_get_property_cookie_t cookie =
      xcb_get_property(connection_, 0, window, stateAtom_, XCB_ATOM_ATOM, 0, 64);
  if (auto* reply = xcb_get_property_reply(connection_, cookie, nullptr)) {
    if (reply->format == 32 && reply->type == XCB_ATOM_ATOM) {
      const auto* states = static_cast<const std::uint32_t*>(xcb_get_property_value(reply));
      const int count = xcb_get_property_value_length(reply) / 4;
      for (int i = 0; i < count; ++i) full = full || states[i] == fullScreenAtom_;
    }
    std::free(reply);
  }
  return full;
}

bool FullScreenWatch::CentreOnPrimaryScreen(std::uint32_t window) const {
  const QScreen* primary = QGuiApplication::primaryScreen();
  if (!primary) return true;
  const xcb_get_geometry_cookie_t g = xcb_get_geometry(connection_, window);
  const xcb_translate_coordinates_cookie_t t =
      xcb_translate_coordinates(connection_, window, root_, 0, 0);
  auto* geometry = xcb_get_geometry_reply(connection_, g, nullptr);
  auto* place = xcb_translate_coordinates_reply(connection_, t, nullptr);
  bool on = true;
  if (geometry && place) {
    // In the X server's pixels: the screen's corner is kept there by Qt,
    // its size is scaled.
    const QRect logical = primary->geometry();
    const qreal scale = primary->devicePixelRatio();
    const QRect device(logical.topLeft(), logical.size() * scale);
    on = device.contains(place->dst_x + geometry->width / 2, place->dst_y + geometry->height / 2);
  }
  std::free(geometry);
  std::free(place);
  return on;
}

void FullScreenWatch::Update(bool stateChanged) {
  if (stateChanged) stateFull_ = active_ != XCB_WINDOW_NONE && StateIsFullScreen(active_);
  const bool full = stateFull_ && CentreOnPrimaryScreen(active_);
  if (full == fullScreen_) return;
  fullScreen_ = full;
  CallHandler(gate_, screen_.onFullScreenChange);
}

bool FullScreenWatch::nativeEventFilter(const QByteArray& type, void* message, qintptr*) {
  if (type != "xcb_generic_event_t") return false;
  const auto* event = static_cast<const xcb_generic_event_t*>(message);
  switch (event->response_type & 0x7F) {
    case XCB_PROPERTY_NOTIFY: {
      const auto* e = static_cast<const xcb_property_notify_event_t*>(message);
      if (e->window == root_ && e->atom == activeAtom_) {
        FollowActiveWindow();
        Update(true);
      } else if (e->window == active_ && active_ != XCB_WINDOW_NONE && e->atom == stateAtom_) {
        Update(true);
      }
      break;
    }
    case XCB_CONFIGURE_NOTIFY: {
      // A full-screen window moved to another screen leaves this one; the
      // moves of other windows cost nothing more than this test.
      const auto* e = static_cast<const xcb_configure_notify_event_t*>(message);
      if (e->window == active_ && active_ != XCB_WINDOW_NONE && stateFull_) Update(false);
      break;
    }
    case XCB_DESTROY_NOTIFY: {
      const auto* e = static_cast<const xcb_destroy_notify_event_t*>(message);
      if (e->window == active_ && active_ != XCB_WINDOW_NONE) {
        active_ = XCB_WINDOW_NONE;
        Update(true);
      }
      break;
    }
    default:
      break;
  }
  // Qt still handles every event as ever.
  return false;
}

}  // namespace platform::qt
