// SPDX-License-Identifier: MIT
// An icon theme's icon-theme.cache, opened and asked for icons.
#include <cstdint>
#include <string>
#include <vector>

#include "fuzz_input.h"
#include "platform/posix/icon_cache.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static const FuzzFile file("icon-theme.cache");
  file.Write(data, size);
  const std::vector<std::string> directories = {"16x16/apps", "32x32/mimetypes", "scalable/apps"};
  auto cache = platform::posix::IconCache::Open(file.Folder(), directories);
  if (!cache) return 0;
  for (const char* name : {"folder", "text-x-generic", "utilities-terminal", "a", ""}) {
    cache->Lookup(name);
  }
  for (std::size_t i = 0; i < directories.size(); ++i) cache->Changed(i);
  return 0;
}
