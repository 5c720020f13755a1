// SPDX-License-Identifier: MIT
#include "bar/slot_table.h"

#include <cmath>

namespace bar {

namespace {

// Rounds to the nearest whole number, an exact half to the even neighbour.
double RoundHalfEven(double v) {
  return std::nearbyint(v);
}

}  // namespace

std::int16_t SlotAt(double x) {
  if (x < kLogoWidth) return kLogoArea;
  double slot = std::floor(RoundHalfEven(x - kLogoWidth) / kSlotSize);
  if (slot > 32767) return 32767;
  return static_cast<std::int16_t>(slot);
}

int lastDrawnSlot(double barWidthTwips) {
  int w = static_cast<int>(RoundHalfEven(barWidthTwips)) / 15;
  return (w - kLogoWidth) / kSlotSize;
}

int lastKeyboardSlot(double picbarWidthPixels) {
  int w = static_cast<int>(RoundHalfEven(picbarWidthPixels - kLogoWidth));
  return w / kSlotSize - 1;
}

}  // namespace bar
