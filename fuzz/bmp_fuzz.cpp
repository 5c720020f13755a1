// SPDX-License-Identifier: MIT
// The .bmp decoder every backend shares: a picture it decodes encodes and
// decodes again to the same pixels.
#include <cstdint>
#include <cstring>
#include <string>

#include "fuzz_input.h"
#include "platform/pictures.h"
#include "platform/surface.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  auto picture = platform::DecodeBmp(std::string(reinterpret_cast<const char*>(data), size));
  if (!picture || picture->Width() <= 0 || picture->Height() <= 0) return 0;
  // Our own format keeps 24 bits of each pixel.
  auto again = platform::DecodeBmp(platform::EncodeBmp(*picture));
  FUZZ_CHECK(again.has_value());
  FUZZ_CHECK(again->Width() == picture->Width() && again->Height() == picture->Height());
  const std::size_t pixels =
      static_cast<std::size_t>(picture->Width()) * static_cast<std::size_t>(picture->Height());
  for (std::size_t i = 0; i < pixels; ++i)
    FUZZ_CHECK((picture->Bits()[i] & 0xFFFFFFu) == (again->Bits()[i] & 0xFFFFFFu));
  return 0;
}
