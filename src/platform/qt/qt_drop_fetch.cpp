// SPDX-License-Identifier: MIT
#include "platform/qt/qt_drop_fetch.h"

#include <poll.h>
#include <xcb/xcb.h>

#include <chrono>
#include <cstdlib>
#include <cstring>

#include <QString>
#include <QUrl>

namespace platform::qt {

namespace {

using Clock = std::chrono::steady_clock;

// XCB_ATOM_NONE stands for a request that got no reply.
xcb_atom_t Intern(xcb_connection_t* c, const char* name) {
  xcb_intern_atom_reply_t* reply = xcb_intern_atom_reply(
      c, xcb_intern_atom(c, 0, static_cast<std::uint16_t>(std::strlen(name)), name), nullptr);
  if (!reply) return XCB_ATOM_NONE;
  const xcb_atom_t atom = reply->atom;
  std::free(reply);
  return atom;
}

// The next event, waiting no later than the deadline; null then.
xcb_generic_event_t* NextEvent(xcb_connection_t* c, Clock::time_point deadline) {
  for (;;) {
    if (xcb_generic_event_t* event = xcb_poll_for_event(c)) return event;
    if (xcb_connection_has_error(c)) return nullptr;
    // Rounded down to whole milliseconds, so a remainder of 0.4 ms counts as expired. Recomputed
    // on each pass, since poll can return early without a complete event.
    const auto left =
        std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now());
    if (left.count() <= 0) return nullptr;
    pollfd fd{xcb_get_file_descriptor(c), POLLIN, 0};
    ::poll(&fd, 1, static_cast<int>(left.count()));
  }
}

// Reads and deletes the property; nothing when it is not there.
std::optional<std::string> TakeProperty(xcb_connection_t* c, xcb_window_t window,
                                        xcb_atom_t property, xcb_atom_t* type) {
  // Deleting on read also drives an incremental transfer: the source waits for the deletion before
  // it writes the next part. The length is in 4-byte units, so 1 << 22 allows 16 MiB.
  xcb_get_property_reply_t* reply = xcb_get_property_reply(
      c, xcb_get_property(c, 1, window, property, XCB_GET_PROPERTY_TYPE_ANY, 0, 1 << 22), nullptr);
  if (!reply) return std::nullopt;
  *type = reply->type;
  // A missing property gives nullopt, an existing one of zero length gives an empty string; Fetch
  // takes the latter as the end of a transfer in parts.
  std::optional<std::string> value;
  if (reply->type != XCB_ATOM_NONE) {
    const auto* bytes = static_cast<const char*>(xcb_get_property_value(reply));
    value = std::string(bytes, bytes + xcb_get_property_value_length(reply));
  }
  std::free(reply);
  return value;
}

std::optional<std::string> Fetch(const std::string& display, std::uint32_t time,
                                 Clock::time_point deadline) {
  // xcb_connect returns an object even on failure, so the error is checked separately and the
  // disconnect below runs in both cases.
  xcb_connection_t* c = xcb_connect(display.empty() ? nullptr : display.c_str(), nullptr);
  std::optional<std::string> result;
  if (xcb_connection_has_error(c) == 0) {
    const xcb_screen_t* screen = xcb_setup_roots_iterator(xcb_get_setup(c)).data;
    const xcb_window_t window = xcb_generate_id(c);
    // Without this mask the window would get no property events, and a list sent in parts would
    // stall after its first announcement.
    const std::uint32_t events = XCB_EVENT_MASK_PROPERTY_CHANGE;
    xcb_create_window(c, XCB_COPY_FROM_PARENT, window, screen->root, 0, 0, 1, 1, 0,
                      XCB_WINDOW_CLASS_INPUT_ONLY, XCB_COPY_FROM_PARENT, XCB_CW_EVENT_MASK,
                      &events);
    const xcb_atom_t selection = Intern(c, "XdndSelection");
    const xcb_atom_t uriList = Intern(c, "text/uri-list");
    const xcb_atom_t property = Intern(c, "MENDLE_DROPPED_FILES");
    const xcb_atom_t incremental = Intern(c, "INCR");
    xcb_convert_selection(c, window, selection, uriList, property, time);
    xcb_flush(c);
    bool chunks = false;
    std::string list;
    while (xcb_generic_event_t* event = NextEvent(c, deadline)) {
      // The top bit marks events sent by another client, as a selection's answer is: 159 becomes
      // 31, XCB_SELECTION_NOTIFY.
      const std::uint8_t kind = event->response_type & 0x7F;
      xcb_atom_t type = XCB_ATOM_NONE;
      if (kind == XCB_SELECTION_NOTIFY) {
        const auto* notify = reinterpret_cast<xcb_selection_notify_event_t*>(event);
        const bool refused = notify->property == XCB_ATOM_NONE;
        std::free(event);
        if (refused) break;
        std::optional<std::string> value = TakeProperty(c, window, property, &type);
        if (!value) break;
        if (type != incremental) {
          result = std::move(value);
          break;
        }
        // A large answer comes in parts, each announced by a new value.
        chunks = true;
        continue;
      }
      // Property events before the INCR answer are skipped, as they include the one for the
      // announcement itself.
      if (kind == XCB_PROPERTY_NOTIFY && chunks) {
        const auto* change = reinterpret_cast<xcb_property_notify_event_t*>(event);
        // Our own deletions raise property events too; those carry another state and are passed
        // over.
        const bool fresh = change->atom == property && change->state == XCB_PROPERTY_NEW_VALUE;
        std::free(event);
        if (!fresh) continue;
        std::optional<std::string> part = TakeProperty(c, window, property, &type);
        if (!part) break;
        // An empty part closes the transfer. The list becomes the result only here, so a deadline
        // reached midway yields nothing rather than a truncated list.
        if (part->empty()) {
          result = std::move(list);
          break;
        }
        list += *part;
        continue;
      }
      std::free(event);
    }
    xcb_destroy_window(c, window);
    xcb_flush(c);
  }
  xcb_disconnect(c);
  return result;
}

}  // namespace

DropFetch::DropFetch(std::string display, std::uint32_t time, int timeoutMilliseconds)
    : state_(std::make_shared<State>()) {
  // Taken before the thread starts, so its start-up time counts against the timeout.
  const Clock::time_point deadline = Clock::now() + std::chrono::milliseconds(timeoutMilliseconds);
  // The thread holds its own reference to the state, which therefore outlives a DropFetch
  // destroyed before the fetch ends.
  thread_ = std::thread([state = state_, display = std::move(display), time, deadline] {
    state->uriList = Fetch(display, time, deadline);
    // Set last: the atomic store publishes uriList, so a reader that sees done may read the list
    // without a lock.
    state->done = true;
  });
}

DropFetch::~DropFetch() {
  // The thread ends by its deadline at the latest; a fetch given up on is
  // left to finish by itself.
  if (thread_.joinable()) thread_.detach();
}

std::vector<std::string> FilesOfUriList(const std::string& list) {
  std::vector<std::string> files;
  for (QString line : QString::fromUtf8(list).split(QLatin1Char('\n'))) {
    line.remove(QChar(0));
    line = line.trimmed();
    if (line.isEmpty() || line.startsWith(QLatin1Char('#'))) continue;
    const QUrl url(line);
    if (url.isLocalFile()) files.push_back(url.toLocalFile().toStdString());
  }
  return files;
}

}  // namespace platform::qt
