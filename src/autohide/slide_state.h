#pragma once

#include <cstdint>

namespace autohide {

constexpr std::int16_t kLower = 0;
constexpr std::int16_t kRaise = 1;

struct SlideState {
  std::int16_t slideDirection = kLower;
  bool barLowered = false;
};

}  // namespace autohide
