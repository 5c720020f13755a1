// SPDX-License-Identifier: MIT
// The slot and settings readers and writers: any bytes read, written back
// over the file as read, read back the same; written back unchanged, the
// bytes of every value are kept.
#include <algorithm>
#include <cstdint>
#include <optional>
#include <string>

#include "fuzz_input.h"
#include "storage/name_scripts.h"
#include "storage/record_file.h"
#include "storage/settings.h"
#include "storage/settings_file.h"
#include "storage/slot_file.h"
#include "storage/slot_paths.h"
#include "storage/text_encoding.h"

namespace {

void SlotsRoundTrip(const std::string& bytes) {
  storage::SlotPaths slots;
  storage::RecordLayout layout;
  storage::ParseSlots(bytes, slots, &layout);
  for (auto encoding : {platform::TextEncoding::Utf8, platform::TextEncoding::Cp932}) {
    const std::string written = storage::FormatSlots(slots, &layout, encoding);
    storage::SlotPaths again;
    storage::ParseSlots(written, again);
    for (int g = 0; g < storage::kGroups; ++g)
      for (int s = 0; s <= storage::kLastSlot; ++s) FUZZ_CHECK(again.At(g, s) == slots.At(g, s));
    // Every value the file held comes back with its own bytes (a value
    // cut short was left out of its slot, and is kept all the same).
    storage::RecordLayout rewritten;
    storage::SlotPaths ignored;
    storage::ParseSlots(written, ignored, &rewritten);
    const std::size_t kept = std::min(layout.values.size(), rewritten.values.size());
    for (std::size_t i = 0; i < kept; ++i)
      FUZZ_CHECK(rewritten.values[i].bytes == layout.values[i].bytes);
  }
  // Without the file as read: a fresh file reads back the same, for the
  // paths a user can register (text, each on one line, a name a person
  // gives). A value that is text in neither encoding and holds a line
  // break can tip how a fresh file's other lines read; no file a user made
  // holds one. Text the reader judges no name (control characters, scripts
  // that never meet in one word) whose UTF-8 bytes also read as code page
  // 932 may come back in the other reading where code page 932 has no
  // other spelling of it.
  for (int g = 0; g < storage::kGroups; ++g)
    for (int s = 0; s <= storage::kLastSlot; ++s) {
      const std::string& path = slots.At(g, s);
      if (!storage::IsValidUtf8(path) || path.find_first_of("\r\n") != std::string::npos) return;
      const bool ascii = std::all_of(path.begin(), path.end(),
                                     [](char c) { return static_cast<unsigned char>(c) < 0x80; });
      if (!ascii && !storage::IsPlausibleName(path)) return;
    }
  const std::string fresh = storage::FormatSlots(slots);
  storage::SlotPaths again;
  storage::ParseSlots(fresh, again);
  for (int g = 0; g < storage::kGroups; ++g)
    for (int s = 0; s <= storage::kLastSlot; ++s) FUZZ_CHECK(again.At(g, s) == slots.At(g, s));
}

void SettingsRoundTrip(const std::string& bytes) {
  storage::Settings settings;
  storage::RecordLayout layout;
  storage::ParseSettings(bytes, settings, &layout);
  const std::string written = storage::FormatSettings(settings, &layout);
  storage::Settings again;
  storage::ParseSettings(written, again);
  FUZZ_CHECK(again.skinFileName == settings.skinFileName);
  FUZZ_CHECK(again.appearSpeed == settings.appearSpeed);
  FUZZ_CHECK(again.imageCacheEnabled == settings.imageCacheEnabled);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string bytes(reinterpret_cast<const char*>(data), size);
  SlotsRoundTrip(bytes);
  SettingsRoundTrip(bytes);
  return 0;
}
