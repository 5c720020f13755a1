#pragma once

#include <string>

#include "bar/slot_table.h"

namespace app {
class Launcher;
}

namespace storage {

// "setting.ini": the 153 slot paths, group 0 first, over app.bar.SlotTable.
// A missing file leaves the table as it is. A file that exists but cannot
// be read is never replaced: the buttons it holds are not lost because this
// run started without them.
void ReadSlots(app::Launcher& app);
bool WriteSlots(app::Launcher& app);  // false when the file was not written

// The same on a file of the caller's choosing. Reading gives false when the
// file exists but cannot be read.
bool ReadSlotsFrom(const std::string& path, bar::SlotPaths& slots);
bool WriteSlotsTo(const std::string& path, const bar::SlotPaths& slots);

// Fills the slots in order, group 0 slot 0 first, as far as the values go;
// the slots after the last value keep what they held, and values after the
// 153rd are never read.
void ParseSlots(std::string bytes, bar::SlotPaths& slots);
// All 153 slots, empty ones included.
std::string FormatSlots(const bar::SlotPaths& slots);

}  // namespace storage
