#pragma once

#include <optional>
#include <string>

#include "platform/files.h"
#include "storage/record_file.h"
#include "storage/slot_paths.h"

namespace storage {

// "setting.ini" on a file of the caller's choosing. Reading tells how it
// went; a file that exists but could not be read, or is too large to be
// read whole, leaves the slots as they were. asRead gets the file as it
// was read (nothing without a file), so that a write keeps the bytes of
// every path the user did not change.
TextFileRead ReadSlotsFrom(const std::string& path, SlotPaths& slots);
TextFileRead ReadSlotsFrom(const std::string& path, SlotPaths& slots,
                           std::optional<RecordLayout>& asRead);
platform::FileResult WriteSlotsTo(const std::string& path, const SlotPaths& slots,
                                  const RecordLayout* asRead = nullptr,
                                  const platform::FileSeam* seam = nullptr,
                                  platform::TextEncoding plain = platform::TextEncoding::Utf8);

// Fills the slots in order, group 0 slot 0 first, as far as the values go;
// the slots after the last value keep what they held, and values after the
// 153rd are never read. A value longer than kMaxStoredValueBytes reads as
// an empty slot, and its bytes are written back while the slot stays
// empty.
void ParseSlots(std::string bytes, SlotPaths& slots, RecordLayout* asRead = nullptr);
// All 153 slots, empty ones included; over a file as it was read, the
// slots past its last value only when one of them is not empty.
std::string FormatSlots(const SlotPaths& slots, const RecordLayout* asRead = nullptr,
                        platform::TextEncoding plain = platform::TextEncoding::Utf8);

}  // namespace storage
