// SPDX-License-Identifier: MIT
#include "platform/random.h"

#include <cmath>
#include <cstring>
#include <limits>

namespace platform {

double Random::Next() {
  state_ = (state_ * 0x43FD43FDu + 0xC39EC3u) & 0xFFFFFFu;
  return static_cast<double>(state_) / 16777216.0;
}

void Random::Seed(double secondsSinceMidnight) {
  // Mixes the bits of the reading into the middle of the state, keeping the
  // low byte, so that two readings a fraction of a second apart differ.
  // A reading outside the float range would make the conversion undefined;
  // the clock never gives one, but a caller's arithmetic might.
  constexpr double kFloatMax = std::numeric_limits<float>::max();
  if (std::isnan(secondsSinceMidnight)) secondsSinceMidnight = 0;
  if (secondsSinceMidnight > kFloatMax) secondsSinceMidnight = kFloatMax;
  if (secondsSinceMidnight < -kFloatMax) secondsSinceMidnight = -kFloatMax;
  float reading = static_cast<float>(secondsSinceMidnight);
  std::uint32_t bits = 0;
  std::memcpy(&bits, &reading, sizeof bits);
  std::uint32_t mixed = ((bits >> 16) ^ bits) & 0xFFFFu;
  state_ = (state_ & 0xFF0000FFu) | (mixed << 8);
  state_ &= 0xFFFFFFu;
}

}  // namespace platform
