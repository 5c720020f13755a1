#include "storage/slot_file.h"

#include <cstdio>
#include <utility>

namespace storage {

void ParseSlots(std::string bytes, SlotPaths& slots, RecordLayout* asRead) {
  RecordReader reader(std::move(bytes),
                      {.keepLayout = asRead != nullptr, .maxValueBytes = kMaxStoredValueBytes});
  [&] {
    for (int g = 0; g < kGroups; ++g)
      for (int s = 0; s <= kLastSlot; ++s)
        if (!reader.ReadText(slots.At(g, s))) return;
  }();
  if (asRead) *asRead = reader.TakeLayout();
}

std::string FormatSlots(const SlotPaths& slots, const RecordLayout* asRead,
                        platform::TextEncoding plain) {
  constexpr int kSlots = kGroups * (kLastSlot + 1);
  int count = kSlots;
  if (asRead && asRead->values.size() < static_cast<std::size_t>(kSlots)) {
    // A short file stays as short while nothing was put past its end.
    count = static_cast<int>(asRead->values.size());
    for (int i = count; i < kSlots; ++i)
      if (!slots.At(i / (kLastSlot + 1), i % (kLastSlot + 1)).empty()) count = kSlots;
  }
  RecordWriter writer(asRead, plain);
  for (int i = 0; i < count; ++i)
    writer.WriteText(slots.At(i / (kLastSlot + 1), i % (kLastSlot + 1)));
  return writer.TakeBytes();
}

TextFileRead ReadSlotsFrom(const std::string& path, SlotPaths& slots,
                           std::optional<RecordLayout>& asRead) {
  asRead.reset();
  TextFileBytes file = ReadTextFile(path);
  if (file.state == TextFileRead::Read) {
    asRead.emplace();
    ParseSlots(std::move(file.bytes), slots, &*asRead);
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
