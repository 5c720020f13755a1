// SPDX-License-Identifier: MIT
#pragma once

#include "platform/surface.h"

namespace bar {

// The mark of a slot whose target is gone: a red disc with a white cross
// in the slot's top-right corner, inside its frame. It is drawn over
// whatever the slot shows, on the logical pixels and, on a high-density
// screen, finely on the device companion, as the icons are.
void DrawMissingMark(platform::Surface& surface, int slotLeft);

// The area the mark covers, in logical pixels of the bar.
platform::PixelArea MissingMarkArea(int slotLeft);

}  // namespace bar
