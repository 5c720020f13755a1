// SPDX-License-Identifier: MIT
#include "platform/qt/qt_watched_places.h"

#include <xcb/xcb.h>

namespace platform::qt {

WatchedPlaces::WatchedPlaces(xcb_connection_t* connection, std::uint32_t root)
    : connection_(connection), root_(root) {}

WatchedPlaces::~WatchedPlaces() {
  DestroyAll();
}

void WatchedPlaces::DestroyAll() {
  for (const std::uint32_t window : windows_) xcb_destroy_window(connection_, window);
  windows_.clear();
  xcb_flush(connection_);
}

void WatchedPlaces::Set(const std::vector<PixelRect>& places) {
  if (places == places_) return;
  DestroyAll();
  places_ = places;
  for (const PixelRect& place : places_) {
    const int width = place.right - place.left;
    const int height = place.bottom - place.top;
    if (width <= 0 || height <= 0) continue;
    const xcb_window_t window = xcb_generate_id(connection_);
    const std::uint32_t values[] = {
        1,  // override-redirect
        XCB_EVENT_MASK_ENTER_WINDOW | XCB_EVENT_MASK_LEAVE_WINDOW | XCB_EVENT_MASK_POINTER_MOTION};
    xcb_create_window(connection_, XCB_COPY_FROM_PARENT, window, root_,
                      static_cast<std::int16_t>(place.left), static_cast<std::int16_t>(place.top),
                      static_cast<std::uint16_t>(width), static_cast<std::uint16_t>(height), 0,
                      XCB_WINDOW_CLASS_INPUT_ONLY, XCB_COPY_FROM_PARENT,
                      XCB_CW_OVERRIDE_REDIRECT | XCB_CW_EVENT_MASK, values);
    const std::uint32_t above = XCB_STACK_MODE_ABOVE;
    xcb_configure_window(connection_, window, XCB_CONFIG_WINDOW_STACK_MODE, &above);
    xcb_map_window(connection_, window);
    windows_.push_back(window);
  }
  xcb_flush(connection_);
}

}  // namespace platform::qt
