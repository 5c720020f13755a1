#include "platform/qt/qt_x11.h"

#include <cstdlib>
#include <cstring>
#include <vector>

#include <QtGui/qguiapplication_platform.h>
#include <xcb/xcb.h>
#include <QGuiApplication>
#include <QWidget>

namespace platform::qt {

X11::X11() {
  if (auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>()) {
    connection_ = x11->connection();
  }
}

std::uint32_t X11::Atom(const char* name) {
  const xcb_intern_atom_cookie_t cookie =
      xcb_intern_atom(connection_, 0, static_cast<std::uint16_t>(std::strlen(name)), name);
  xcb_intern_atom_reply_t* reply = xcb_intern_atom_reply(connection_, cookie, nullptr);
  if (!reply) return XCB_ATOM_NONE;
  const std::uint32_t atom = reply->atom;
  std::free(reply);
  return atom;
}

void X11::SetSkipTaskbar(QWidget* window) {
  if (!connection_) return;
  if (netWmState_ == XCB_ATOM_NONE) {
    netWmState_ = Atom("_NET_WM_STATE");
    skipTaskbar_ = Atom("_NET_WM_STATE_SKIP_TASKBAR");
    skipPager_ = Atom("_NET_WM_STATE_SKIP_PAGER");
    if (netWmState_ == XCB_ATOM_NONE) return;
  }
  const auto id = static_cast<xcb_window_t>(window->winId());

  // Keep what is there (Qt merges its own states into the property too).
  std::vector<std::uint32_t> states;
  const xcb_get_property_cookie_t cookie =
      xcb_get_property(connection_, 0, id, netWmState_, XCB_ATOM_ATOM, 0, 1024);
  if (xcb_get_property_reply_t* reply = xcb_get_property_reply(connection_, cookie, nullptr)) {
    if (reply->format == 32 && reply->type == XCB_ATOM_ATOM) {
      const auto* values = static_cast<const std::uint32_t*>(xcb_get_property_value(reply));
      states.assign(values, values + xcb_get_property_value_length(reply) / 4);
    }
    std::free(reply);
  }
  for (const std::uint32_t wanted : {skipTaskbar_, skipPager_}) {
    bool present = false;
    for (const std::uint32_t state : states) present = present || state == wanted;
    if (!present) states.push_back(wanted);
  }
  xcb_change_property(connection_, XCB_PROP_MODE_REPLACE, id, netWmState_, XCB_ATOM_ATOM, 32,
                      static_cast<std::uint32_t>(states.size()), states.data());
  xcb_flush(connection_);
}

void X11::SetInputFocus(QWidget* window) {
  if (!connection_) return;
  xcb_set_input_focus(connection_, XCB_INPUT_FOCUS_PARENT,
                      static_cast<xcb_window_t>(window->winId()), XCB_CURRENT_TIME);
  xcb_flush(connection_);
}

}  // namespace platform::qt
