// SPDX-License-Identifier: MIT
#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "storage/slot_paths.h"

namespace bar {

using storage::IsSlot;
using storage::kGroups;
using storage::kLastSlot;
using storage::kSlotsPerGroup;
using storage::SlotPaths;

constexpr int kLogoWidth = 64;
constexpr int kSlotSize = 32;
constexpr int kBarHeight = 32;
constexpr int kFreeRightPixels = 64;       // the screen's right end the bar leaves free
constexpr std::int16_t kNoHighlight = 66;  // highlightSlot: no slot
constexpr std::int16_t kLogoArea = -1;     // SlotAt and contextSlot: no slot

constexpr int slotX(int s) {
  return kLogoWidth + kSlotSize * s;
}

// The slot under bar position x, or -1 left of slot 0. There is no upper
// bound: callers test the result with IsSlot before it names a slot.
std::int16_t SlotAt(double x);

// From the bar window's width in twips: the last slot a group image draws.
int lastDrawnSlot(double barWidthTwips);
// From Picbar's width in pixels: the last slot wholly inside the bar.
int lastKeyboardSlot(double picbarWidthPixels);

}  // namespace bar
