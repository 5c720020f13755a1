// SPDX-License-Identifier: MIT
#include "storage/slot_file.h"

#include <algorithm>
#include <cstdio>
#include <utility>

namespace storage {

namespace {

constexpr int kSlots = kGroups * kSlotsPerGroup;

std::string& SlotAtIndex(SlotPaths& slots, int i) {
  return slots.At(i / kSlotsPerGroup, i % kSlotsPerGroup);
}

}  // namespace

void ParseSlots(std::string bytes, SlotPaths& slots, RecordLayout* asRead, bool codePage932) {
  RecordReader reader(std::move(bytes), {.keepLayout = asRead != nullptr,
                                         .maxValueBytes = kMaxStoredValueBytes,
                                         .codePage932 = codePage932});
  [&] {
    for (int g = 0; g < kGroups; ++g)
      for (int s = 0; s <= kLastSlot; ++s)
        if (!reader.ReadText(slots.At(g, s))) return;
  }();
  if (asRead) *asRead = reader.TakeLayout();
}

int PreferExistingSlotReadings(SlotPaths& slots, RecordLayout& asRead,
                               const std::function<bool(const std::string&)>& exists) {
  int changed = 0;
  const int count = std::min(kSlots, static_cast<int>(asRead.values.size()));
  for (int i = 0; i < count; ++i) {
    RecordLayout::Value& stored = asRead.values[static_cast<std::size_t>(i)];
    std::string& slot = SlotAtIndex(slots, i);
    if (!stored.otherReading || slot != stored.text) continue;
    if (!exists(*stored.otherReading) || exists(slot)) continue;
    std::swap(slot, *stored.otherReading);
    stored.text = slot;
    ++changed;
  }
  return changed;
}

std::string FormatSlots(const SlotPaths& slots, const RecordLayout* asRead,
                        platform::TextEncoding plain) {
  // Every slot is written, also past the end of a short file: the other
  // installations sharing it read 153 values and fail on fewer.
  RecordWriter writer(asRead, plain);
  for (int g = 0; g < kGroups; ++g)
    for (int s = 0; s <= kLastSlot; ++s) writer.WriteText(slots.At(g, s));
  return writer.TakeBytes();
}

TextFileRead ReadSlotsFrom(const std::string& path, SlotPaths& slots,
                           std::optional<RecordLayout>& asRead, bool codePage932) {
  asRead.reset();
  TextFileBytes file = ReadTextFile(path);
  if (file.state == TextFileRead::Read) {
    asRead.emplace();
    ParseSlots(std::move(file.bytes), slots, &*asRead, codePage932);
    if (asRead->dropped > 0)
      std::fprintf(stderr, "mendle-launch: %s: left out %d values longer than %zu bytes\n",
                   path.c_str(), asRead->dropped, kMaxStoredValueBytes);
  } else if (file.state == TextFileRead::Unreadable) {
    std::fprintf(stderr, "mendle-launch: could not read %s\n", path.c_str());
  } else if (file.state == TextFileRead::TooLarge) {
    std::fprintf(stderr, "mendle-launch: %s is larger than %zu bytes; it was not read\n",
                 path.c_str(), kMaxTextFileBytes);
  }
  return file.state;
}

TextFileRead ReadSlotsFrom(const std::string& path, SlotPaths& slots) {
  std::optional<RecordLayout> asRead;
  return ReadSlotsFrom(path, slots, asRead);
}

platform::FileResult WriteSlotsTo(const std::string& path, const SlotPaths& slots,
                                  const RecordLayout* asRead, const platform::FileSeam* seam,
                                  platform::TextEncoding plain) {
  return platform::WriteFileAtomically(path, FormatSlots(slots, asRead, plain), seam);
}

}  // namespace storage
