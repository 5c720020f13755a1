// SPDX-License-Identifier: MIT
#pragma once

#include <functional>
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
// every path the user did not change. codePage932: the platform's ANSI
// code page is 932 (RecordReader::Options).
TextFileRead ReadSlotsFrom(const std::string& path, SlotPaths& slots);
TextFileRead ReadSlotsFrom(const std::string& path, SlotPaths& slots,
                           std::optional<RecordLayout>& asRead, bool codePage932 = false);
platform::FileResult WriteSlotsTo(const std::string& path, const SlotPaths& slots,
                                  const RecordLayout* asRead = nullptr,
                                  const platform::FileSeam* seam = nullptr,
                                  platform::TextEncoding plain = platform::TextEncoding::Utf8);

// Fills the slots in order, group 0 slot 0 first, as far as the values go;
// the slots after the last value keep what they held, and values after the
// 153rd are never read. A value longer than kMaxStoredValueBytes reads as
// an empty slot, and its bytes are written back while the slot stays
// empty.
void ParseSlots(std::string bytes, SlotPaths& slots, RecordLayout* asRead = nullptr,
                bool codePage932 = false);

// The first rule for a path valid in two encodings: the reading that names
// something that exists wins over the one the reader chose. One look per
// such path (exists on the other reading; only when that names something,
// a second on the chosen one, which keeps its place when it exists too).
// Only for slots that still hold what was read; the layout follows, so the
// bytes are written back as they were. Gives how many slots changed.
int PreferExistingSlotReadings(SlotPaths& slots, RecordLayout& asRead,
                               const std::function<bool(const std::string&)>& exists);

// All 153 slots, empty ones included. Over a file as it was read, every
// value it held keeps its bytes and line end, and the slots past its last
// value follow as new lines in its usual line-end style.
std::string FormatSlots(const SlotPaths& slots, const RecordLayout* asRead = nullptr,
                        platform::TextEncoding plain = platform::TextEncoding::Utf8);

}  // namespace storage
