// SPDX-License-Identifier: MIT
#pragma once

#include <cstdint>

namespace platform {

// The launcher's random generator: a 24-bit linear congruential generator
// with a fixed start state, so that the values drawn before the first
// re-seed repeat from run to run. Values lie in [0, 1).
class Random {
 public:
  double Next();
  // Re-seeds from a clock reading: seconds since midnight, with fraction.
  void Seed(double secondsSinceMidnight);

 private:
  std::uint32_t state_ = 0x50000;
};

}  // namespace platform
