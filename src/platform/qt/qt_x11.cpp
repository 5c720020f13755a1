// SPDX-License-Identifier: MIT
#include "platform/qt/qt_x11.h"

#include <cstdlib>
#include <cstring>
#include <iterator>
#include <string>
#include <utility>
#include <vector>

#include <QtGui/qguiapplication_platform.h>
#include <xcb/xcb.h>
#include <QAbstractNativeEventFilter>
#include <QByteArray>
#include <QCoreApplication>
#include <QGuiApplication>
#include <QWidget>
#include <QWindow>

namespace platform::qt {

namespace {

// The window's current native id. Qt re-creates the native window when the
// stay-on-top hint changes, and QWidget::winId() keeps the old id.
xcb_window_t NativeId(QWidget* widget) {
  // There is no handle until the widget has a native window. The callers take XCB_WINDOW_NONE as
  // "nothing to do".
  const QWindow* window = widget->windowHandle();
  if (!window) return XCB_WINDOW_NONE;
  return static_cast<xcb_window_t>(window->winId());
}

}  // namespace

// Notes the time stamp of every drop before Qt handles it.
class X11::DropWatch : public QAbstractNativeEventFilter {
 public:
  explicit DropWatch(std::uint32_t dropAtom) : dropAtom_(dropAtom) {
    QCoreApplication::instance()->installNativeEventFilter(this);
  }
  ~DropWatch() override {
    // The application object may be gone before this watch, and then there is nothing left to
    // unregister from.
    if (QCoreApplication::instance()) QCoreApplication::instance()->removeNativeEventFilter(this);
  }
  // Returns false on every path, so Qt still handles each event, the drop included.
  bool nativeEventFilter(const QByteArray& type, void* message, qintptr*) override {
    if (type != "xcb_generic_event_t") return false;
    const auto* event = static_cast<const xcb_generic_event_t*>(message);
    // The top bit marks an event another client sent with SendEvent, as drops are; without the
    // mask they would not compare equal.
    if ((event->response_type & 0x7F) != XCB_CLIENT_MESSAGE) return false;
    const auto* client = static_cast<const xcb_client_message_event_t*>(message);
    // XdndDrop carries its time stamp in the third 32-bit word.
    if (client->type == dropAtom_ && client->format == 32) time_ = client->data.data32[2];
    return false;
  }
  std::uint32_t time() const { return time_; }

 private:
  std::uint32_t dropAtom_;
  std::uint32_t time_ = XCB_CURRENT_TIME;
};

X11::X11() {
  if (auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>()) {
    connection_ = x11->connection();
    // The offscreen platform answers for X11 without a connection.
    if (connection_) {
      InternAtoms();
      FindRoot();
      // Comes after InternAtoms, because the watch keeps its own copy of the atom's value.
      dropWatch_ = std::make_unique<DropWatch>(dropAtom_);
    }
  }
}

// Defined here because the unique_ptr can only delete DropWatch where that class is complete.
X11::~X11() = default;

std::uint32_t X11::LastDropTime() const {
  return dropWatch_ ? dropWatch_->time() : XCB_CURRENT_TIME;
}

std::string X11::DisplayName() const {
  const char* display = std::getenv("DISPLAY");
  return display ? display : "";
}

void InternAtoms(xcb_connection_t* connection,
                 std::initializer_list<std::pair<const char*, std::uint32_t*>> wanted) {
  std::vector<xcb_intern_atom_cookie_t> cookies;
  for (const auto& [name, atom] : wanted)
    cookies.push_back(
        xcb_intern_atom(connection, 0, static_cast<std::uint16_t>(std::strlen(name)), name));
  std::size_t i = 0;
  for (const auto& [name, atom] : wanted) {
    xcb_intern_atom_reply_t* reply = xcb_intern_atom_reply(connection, cookies[i++], nullptr);
    *atom = reply ? reply->atom : std::uint32_t{XCB_ATOM_NONE};
    std::free(reply);
  }
}

void X11::InternAtoms() {
  qt::InternAtoms(connection_, {
                                   {"XdndDrop", &dropAtom_},
                                   {"_NET_WM_STATE", &netWmState_},
                                   {"_NET_WM_STATE_SKIP_TASKBAR", &skipTaskbar_},
                                   {"_NET_WM_STATE_SKIP_PAGER", &skipPager_},
                                   {"_NET_WM_DESKTOP", &netWmDesktop_},
                               });
}

void X11::SetSkipTaskbar(QWidget* window, bool managed) {
  if (!connection_ || netWmState_ == XCB_ATOM_NONE) return;
  const xcb_window_t id = NativeId(window);
  if (id == XCB_WINDOW_NONE) return;

  // Keep what is there (Qt merges its own states into the property too).
  std::vector<std::uint32_t> states;
  const xcb_get_property_cookie_t cookie =
      xcb_get_property(connection_, 0, id, netWmState_, XCB_ATOM_ATOM, 0, 1024);
  if (xcb_get_property_reply_t* reply = xcb_get_property_reply(connection_, cookie, nullptr)) {
    // A window without the property answers with another type and format, and the list then starts
    // out empty.
    if (reply->format == 32 && reply->type == XCB_ATOM_ATOM) {
      const auto* values = static_cast<const std::uint32_t*>(xcb_get_property_value(reply));
      // The length is in bytes: 12 bytes are three atoms.
      states.assign(values, values + xcb_get_property_value_length(reply) / 4);
    }
    std::free(reply);
  }
  // Adds only what is missing, so repeated calls do not make the list grow.
  for (const std::uint32_t wanted : {skipTaskbar_, skipPager_}) {
    bool present = false;
    for (const std::uint32_t state : states) present = present || state == wanted;
    if (!present) states.push_back(wanted);
  }
  xcb_change_property(connection_, XCB_PROP_MODE_REPLACE, id, netWmState_, XCB_ATOM_ATOM, 32,
                      static_cast<std::uint32_t>(states.size()), states.data());

  if (managed) {
    // _NET_WM_STATE_ADD, the two states, from an application.
    SendToRoot(id, netWmState_, {1, skipTaskbar_, skipPager_, 1, 0});
  }
  // xcb buffers requests; without the flush they would wait for some later one.
  xcb_flush(connection_);
}

void X11::FindRoot() {
  // The screen DISPLAY names, as the connection was made to it.
  char* host = nullptr;
  int display = 0;
  int screen = 0;
  // Zero means the name could not be parsed. root_ then stays unset and SendToRoot asks the server
  // instead.
  if (xcb_parse_display(nullptr, &host, &display, &screen) == 0) return;
  std::free(host);
  xcb_screen_iterator_t it = xcb_setup_roots_iterator(xcb_get_setup(connection_));
  // The screen number counts the roots in order: ":0.1" picks the second one.
  for (int i = 0; it.rem > 0; xcb_screen_next(&it), ++i) {
    if (i == screen) root_ = it.data->root;
  }
}

void X11::SendToRoot(std::uint32_t id, std::uint32_t type, const std::uint32_t (&data)[5]) {
  xcb_window_t root = root_;
  if (root == XCB_WINDOW_NONE) {
    // Any window can name its root, at the price of a round trip for each message.
    const xcb_get_geometry_cookie_t geometry = xcb_get_geometry(connection_, id);
    if (xcb_get_geometry_reply_t* reply = xcb_get_geometry_reply(connection_, geometry, nullptr)) {
      root = reply->root;
      std::free(reply);
    }
  }
  if (root == XCB_WINDOW_NONE) return;
  xcb_client_message_event_t message{};
  message.response_type = XCB_CLIENT_MESSAGE;
  message.format = 32;
  message.window = id;
  message.type = type;
  for (int i = 0; i < 5; ++i) message.data.data32[i] = data[i];
  // Sent to the root with the substructure masks, the event reaches the window manager, which
  // selects them there.
  xcb_send_event(connection_, 0, root,
                 XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY | XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT,
                 reinterpret_cast<const char*>(&message));
}

void X11::SetOnEveryDesktop(QWidget* window) {
  if (!connection_) return;
  const xcb_window_t id = NativeId(window);
  if (netWmDesktop_ == XCB_ATOM_NONE || id == XCB_WINDOW_NONE) return;
  constexpr std::uint32_t kEveryDesktop = 0xFFFFFFFFu;
  xcb_change_property(connection_, XCB_PROP_MODE_REPLACE, id, netWmDesktop_, XCB_ATOM_CARDINAL, 32,
                      1, &kEveryDesktop);
  // The desktop, from an application.
  SendToRoot(id, netWmDesktop_, {kEveryDesktop, 1, 0, 0, 0});
  xcb_flush(connection_);
}

void X11::SetInputFocus(QWidget* window) {
  if (!connection_) return;
  const xcb_window_t id = NativeId(window);
  if (id == XCB_WINDOW_NONE) return;
  // Should the window stop being viewable, the focus goes to its parent. The server refuses a
  // window that is not viewable yet, so it must be mapped first.
  xcb_set_input_focus(connection_, XCB_INPUT_FOCUS_PARENT, id, XCB_CURRENT_TIME);
  xcb_flush(connection_);
}

std::optional<std::string> ReadXSettings() {
  auto* x11 = qGuiApp ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
  xcb_connection_t* connection = x11 ? x11->connection() : nullptr;
  if (!connection) return std::nullopt;
  char* host = nullptr;
  int display = 0;
  int screen = 0;
  if (xcb_parse_display(nullptr, &host, &display, &screen) == 0) return std::nullopt;
  std::free(host);
  const std::string selectionName = "_XSETTINGS_S" + std::to_string(screen);
  static constexpr char kSettings[] = "_XSETTINGS_SETTINGS";
  const auto selectionCookie = xcb_intern_atom(
      connection, 1, static_cast<std::uint16_t>(selectionName.size()), selectionName.c_str());
  const auto settingsCookie = xcb_intern_atom(connection, 1, sizeof kSettings - 1, kSettings);
  xcb_intern_atom_reply_t* selection = xcb_intern_atom_reply(connection, selectionCookie, nullptr);
  xcb_intern_atom_reply_t* settings = xcb_intern_atom_reply(connection, settingsCookie, nullptr);
  std::optional<std::string> bytes;
  // Only existing atoms: without them no manager has ever run.
  if (selection && settings && selection->atom != XCB_ATOM_NONE &&
      settings->atom != XCB_ATOM_NONE) {
    xcb_get_selection_owner_reply_t* owner = xcb_get_selection_owner_reply(
        connection, xcb_get_selection_owner(connection, selection->atom), nullptr);
    if (owner && owner->owner != XCB_WINDOW_NONE) {
      // Up to 1 MiB, in 32-bit units.
      xcb_get_property_reply_t* property =
          xcb_get_property_reply(connection,
                                 xcb_get_property(connection, 0, owner->owner, settings->atom,
                                                  settings->atom, 0, (1u << 20) / 4),
                                 nullptr);
      if (property && property->format == 8) {
        bytes = std::string(static_cast<const char*>(xcb_get_property_value(property)),
                            static_cast<std::size_t>(xcb_get_property_value_length(property)));
      }
      std::free(property);
    }
    std::free(owner);
  }
  std::free(selection);
  std::free(settings);
  return bytes;
}

}  // namespace platform::qt
