// SPDX-License-Identifier: MIT
#pragma once

#include <cmath>

#include "platform/window.h"

namespace platform::qt {

// Window places and sizes travel in twips; Qt works in logical pixels, so
// the conversion is the same on a high-density screen.
inline int TwipsToPixels(int twips) {
  return static_cast<int>(std::lround(static_cast<double>(twips) / kTwipsPerPixel));
}
inline int PixelsToTwips(int pixels) {
  return pixels * kTwipsPerPixel;
}

}  // namespace platform::qt
