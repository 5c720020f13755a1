// SPDX-License-Identifier: MIT
// An icon theme's index.theme, and the size arithmetic of a lookup over
// the folders it gives.
#include <cstdint>
#include <string_view>

#include "platform/posix/icon_theme_index.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  const platform::posix::ThemeIndex index = platform::posix::ParseThemeIndex(text);
  for (const auto& dir : index.directories) {
    for (int scale : {1, 2, 3}) {
      for (int side : {16, 32, 48, 256}) {
        platform::posix::DirectoryMatchesSize(dir, side, scale);
        platform::posix::DirectorySizeDistance(dir, side, scale);
      }
    }
  }
  return 0;
}
