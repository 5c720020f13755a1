// SPDX-License-Identifier: MIT
#pragma once

#include <algorithm>
#include <cmath>
#include <string>

#include "platform/surface.h"

namespace platform {

// Points are converted at 96 dots per inch, as on a Windows desktop at
// normal size: 11.25 pt is 15 px, 9 pt is 12 px.
inline int PointsToPixels(double points) {
  return std::max(1, static_cast<int>(std::lround(points * 96.0 / 72.0)));
}

// Printing text into a surface. Text is UTF-8.
class TextRenderer {
 public:
  virtual ~TextRenderer() = default;
  // Prints at the surface's text cursor in its foreground colour and font,
  // over the existing pixels (no background box), then moves the cursor to
  // the start of the next line.
  virtual void Print(Surface& surface, const std::string& text) = 0;
};

}  // namespace platform
