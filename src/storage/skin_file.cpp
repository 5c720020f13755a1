// SPDX-License-Identifier: MIT
#include "storage/skin_file.h"

#include <array>
#include <utility>

#include "platform/files.h"
#include "storage/record_file.h"

namespace storage {

bool ParseSkin(std::string bytes, SkinRecord& skin, bool codePage932) {
  RecordReader reader(std::move(bytes), {.codePage932 = codePage932});
  const std::array<std::string*, 6> fields = {&skin.title,  &skin.skinpath, &skin.moji,
                                              &skin.banner, &skin.anime,    &skin.menu};
  for (std::string* field : fields) {
    std::string value;
    if (!reader.ReadText(value) || value.size() > kMaxSkinValueBytes) return false;
    *field = std::move(value);
  }
  return true;
}

bool ReadSkinFile(const std::string& path, SkinRecord& skin, bool codePage932) {
  auto bytes = platform::ReadFileBytes(path, kMaxSkinFileBytes + 1);
  if (!bytes) return false;
  if (bytes->size() > kMaxSkinFileBytes) {
    // Keep whole lines only: a value cut in the middle would read as a
    // shorter value that the file does not hold.
    bytes->resize(kMaxSkinFileBytes);
    const std::size_t lastBreak = bytes->find_last_of("\r\n");
    bytes->resize(lastBreak == std::string::npos ? 0 : lastBreak + 1);
  }
  return ParseSkin(std::move(*bytes), skin, codePage932);
}

}  // namespace storage
