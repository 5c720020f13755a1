// SPDX-License-Identifier: MIT
// A skin file's six values.
#include <cstdint>
#include <string>

#include "fuzz_input.h"
#include "storage/skin.h"
#include "storage/skin_file.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  storage::SkinRecord skin;
  storage::ParseSkin(std::string(reinterpret_cast<const char*>(data), size), skin);
  for (const std::string* value :
       {&skin.title, &skin.skinpath, &skin.moji, &skin.banner, &skin.anime, &skin.menu})
    FUZZ_CHECK(value->size() <= storage::kMaxSkinValueBytes);
  return 0;
}
