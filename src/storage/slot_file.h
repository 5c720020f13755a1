#pragma once

#include <string>

#include "bar/slot_table.h"

namespace app {
class Launcher;
}

namespace storage {

// "setting.ini": the 153 slot paths, group 0 first.
void ReadSlots(app::Launcher& app);
bool WriteSlots(app::Launcher& app);  // false when the file could not be written

void ParseSlots(const std::string& bytes, bar::SlotPaths& slots);
std::string FormatSlots(const bar::SlotPaths& slots);

}  // namespace storage
