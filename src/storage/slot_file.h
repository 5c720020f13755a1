#pragma once

#include <optional>
#include <string>

#include "bar/slot_table.h"
#include "platform/files.h"
#include "storage/record_file.h"

namespace app {
class Launcher;
}

namespace storage {

// "setting.ini": the 153 slot paths, group 0 first, over app.bar.SlotTable.
// A missing file leaves the table as it is. A file that exists but cannot
// be read is never replaced: the buttons it holds are not lost because this
// run started without them. A file that was read is written back with the
// bytes of every path the user did not change.
void ReadSlots(app::Launcher& app);
// Empty when the file was written, else why not.
platform::FileResult WriteSlots(app::Launcher& app);

// The same on a file of the caller's choosing. Reading gives false when the
// file exists but cannot be read; asRead gets the file as it was read
// (nothing without a file).
bool ReadSlotsFrom(const std::string& path, bar::SlotPaths& slots);
bool ReadSlotsFrom(const std::string& path, bar::SlotPaths& slots,
                   std::optional<RecordLayout>& asRead);
platform::FileResult WriteSlotsTo(const std::string& path, const bar::SlotPaths& slots,
                                  const RecordLayout* asRead = nullptr,
                                  const platform::FileSeam* seam = nullptr);

// Fills the slots in order, group 0 slot 0 first, as far as the values go;
// the slots after the last value keep what they held, and values after the
// 153rd are never read. A value longer than kMaxStoredValueBytes reads as
// an empty slot.
void ParseSlots(std::string bytes, bar::SlotPaths& slots, RecordLayout* asRead = nullptr);
// All 153 slots, empty ones included; over a file as it was read, the
// slots past its last value only when one of them is not empty.
std::string FormatSlots(const bar::SlotPaths& slots, const RecordLayout* asRead = nullptr);

}  // namespace storage
