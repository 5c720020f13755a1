// SPDX-License-Identifier: MIT
#pragma once

#include "platform/win32/win32_api.h"

#include <optional>
#include <vector>

#include "platform/input.h"
#include "platform/win32/win32_context.h"

namespace platform::win32 {

inline constexpr wchar_t kWatchedPlaceClass[] = L"MendleLaunchWatchedPlace";

// Windows nobody sees over the places the logic watches where none of ours
// lies: they take the pointer there, so that its arrival, moves and leave
// come as over our own windows. Layered with an alpha of 1, not 0: a
// wholly transparent layered window lets the mouse through. Topmost tool
// windows that are never activated, with no taskbar entry.
class WatchedPlaces {
 public:
  explicit WatchedPlaces(Context& context) : context_(context) {}
  ~WatchedPlaces();
  WatchedPlaces(const WatchedPlaces&) = delete;
  WatchedPlaces& operator=(const WatchedPlaces&) = delete;

  // Places in the logic's pixels, from the primary screen's corner. Windows
  // a shorter list no longer needs are hidden, kept for the next list.
  void Set(const std::vector<PixelRect>& places);

 private:
  HWND Create();

  Context& context_;
  // What the windows show; nothing after a window could not be made.
  std::optional<std::vector<PixelRect>> places_ = std::vector<PixelRect>{};
  // The first ones shown over the places, the rest hidden.
  std::vector<HWND> windows_;
};

// Registers the class of the watched places' windows; call once per process.
void RegisterWatchedPlaceClass(HINSTANCE instance);

}  // namespace platform::win32
