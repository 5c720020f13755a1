// SPDX-License-Identifier: MIT
#pragma once

#include <string>

#include "platform/surface.h"

namespace platform {

class Icons {
 public:
  virtual ~Icons() = default;
  // ExtractAssociatedIconA + DrawIcon: draws the icon of the file at path
  // (its own, or its program's, or its type's) 32 x 32 at (x, y), blended
  // by its transparency. The path is only read. Returns false, drawing
  // nothing, when there is no icon for it.
  virtual bool DrawIcon(Surface& surface, int x, int y, const std::string& path) = 0;
};

}  // namespace platform
