// SPDX-License-Identifier: MIT
#pragma once

#include <cstdint>
#include <vector>

#include "platform/input.h"

struct xcb_connection_t;

namespace platform::qt {

// Input-only X windows over places of the screen where no window of ours
// lies but the pointer's arrival must be heard of: nobody sees them, and
// the crossing and motion events they get reach the pointer watch like
// those of our own windows. Override-redirect and raised, so that the
// window manager neither frames nor lowers them.
class WatchedPlaces {
 public:
  // Places in the X server's pixels.
  WatchedPlaces(xcb_connection_t* connection, std::uint32_t root);
  ~WatchedPlaces();
  WatchedPlaces(const WatchedPlaces&) = delete;
  WatchedPlaces& operator=(const WatchedPlaces&) = delete;

  void Set(const std::vector<PixelRect>& places);

 private:
  void DestroyAll();

  xcb_connection_t* connection_;
  std::uint32_t root_;
  std::vector<PixelRect> places_;
  std::vector<std::uint32_t> windows_;
};

}  // namespace platform::qt
