#pragma once

#include <string>

#include "platform/surface.h"

namespace platform {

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
