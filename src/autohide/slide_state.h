// SPDX-License-Identifier: MIT
#pragma once

#include <cstdint>

namespace autohide {

constexpr std::int16_t kLower = 0;
constexpr std::int16_t kRaise = 1;

struct SlideState {
  std::int16_t slideDirection = kLower;
  bool barLowered = false;
  // Brought down to show where it is (a second copy was started): it
  // stays down until the pointer has been on it.
  bool heldDown = false;
};

}  // namespace autohide
