// SPDX-License-Identifier: MIT
#pragma once

#include "storage/slot_paths.h"

namespace message {

// One tab for each group.
constexpr int kTabs = storage::kGroups;

// Where tab i stands while select-three mode is on, in twips: side by side
// from a quarter of the screen's width, the current group's tab under the
// bar (barHeight), the others at the top edge.
int TabLeft(int screenWidthTwips, int tabWidth, int i);
int TabTop(int i, int currentGroup, int barHeight);

// A colour component from a random value in [0, 1): 255 r rounded to the
// nearest whole number, an exact half to the even one.
int ColorComponent(double r);

}  // namespace message
