// SPDX-License-Identifier: MIT
#include "message/tabs.h"

#include <cmath>

namespace message {

int TabLeft(int screenWidthTwips, int tabWidth, int i) {
  return screenWidthTwips / 4 + i * tabWidth;
}

int TabTop(int i, int currentGroup, int barHeight) {
  return i == currentGroup ? barHeight : 0;
}

int ColorComponent(double r) {
  const double scaled = 255 * r;
  const double below = std::floor(scaled);
  const double fraction = scaled - below;
  int value = static_cast<int>(below);
  // For r = 0.5 the product is 127.5; 127 is odd, so the result is 128.
  if (fraction > 0.5 || (fraction == 0.5 && value % 2 != 0)) ++value;
  return value;
}

}  // namespace message
