#include "storage/slot_file.h"

#include <cstdio>
#include <utility>

#include "platform/files.h"
#include "storage/record_file.h"

namespace storage {

void ParseSlots(std::string bytes, SlotPaths& slots) {
  RecordReader reader(std::move(bytes));
  for (int g = 0; g < kGroups; ++g)
    for (int s = 0; s <= kLastSlot; ++s)
      if (!reader.ReadText(slots.At(g, s))) return;
}

std::string FormatSlots(const SlotPaths& slots) {
  RecordWriter writer;
  for (int g = 0; g < kGroups; ++g)
    for (int s = 0; s <= kLastSlot; ++s) writer.WriteText(slots.At(g, s));
  return writer.TakeBytes();
}

bool ReadSlotsFrom(const std::string& path, SlotPaths& slots) {
  if (auto bytes = platform::ReadFileBytes(path)) {
    ParseSlots(std::move(*bytes), slots);
  } else if (platform::FileExists(path)) {
    std::fprintf(stderr, "mendle-launch: could not read %s\n", path.c_str());
    return false;
  }
  return true;
}

bool WriteSlotsTo(const std::string& path, const SlotPaths& slots) {
  return platform::WriteFileAtomically(path, FormatSlots(slots));
}

}  // namespace storage
