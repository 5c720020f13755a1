// SPDX-License-Identifier: MIT
#pragma once

#include <array>
#include <cstdint>
#include <string>

namespace storage {

// The slide speeds the settings window offers, in pixels per step, and the
// one any other stored value becomes.
inline constexpr std::array<std::int16_t, 5> kOfferedSpeeds = {1, 4, 8, 16, 32};
inline constexpr std::int16_t kDefaultSpeed = 8;

// What "ralo.ini" keeps, with the values it has before the file is read.
struct Settings {
  std::string skinFileName;
  std::int16_t appearSpeed = 0;
  bool imageCacheEnabled = false;
};

}  // namespace storage
