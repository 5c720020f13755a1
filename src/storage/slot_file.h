#pragma once

#include <string>

#include "storage/slot_paths.h"

namespace storage {

// "setting.ini" on a file of the caller's choosing. Reading gives false when the
// file exists but cannot be read.
bool ReadSlotsFrom(const std::string& path, SlotPaths& slots);
bool WriteSlotsTo(const std::string& path, const SlotPaths& slots);

// Fills the slots in order, group 0 slot 0 first, as far as the values go;
// the slots after the last value keep what they held, and values after the
// 153rd are never read.
void ParseSlots(std::string bytes, SlotPaths& slots);
// All 153 slots, empty ones included.
std::string FormatSlots(const SlotPaths& slots);

}  // namespace storage
