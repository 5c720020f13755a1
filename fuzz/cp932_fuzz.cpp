// SPDX-License-Identifier: MIT
// The code page 932 conversion: whatever converts one way converts back to
// the same text, and no input breaks the UTF-8 checks or the judges of
// names that decide between the two readings.
#include <cstdint>
#include <string>

#include "fuzz_input.h"
#include "storage/name_scripts.h"
#include "storage/text_encoding.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string bytes(reinterpret_cast<const char*>(data), size);
  if (auto utf8 = storage::Cp932ToUtf8(bytes)) {
    FUZZ_CHECK(storage::IsValidUtf8(*utf8));
    storage::IsPlausibleJapanese(*utf8);
    // Code page 932 has several codes for a few characters: the text, not
    // the bytes, comes back.
    auto back = storage::Utf8ToCp932(*utf8);
    FUZZ_CHECK(back.has_value());
    FUZZ_CHECK(storage::Cp932ToUtf8(*back) == utf8);
  }
  const bool valid = storage::IsValidUtf8(bytes);
  if (valid) storage::IsPlausibleName(bytes);
  if (auto cp932 = storage::Utf8ToCp932(bytes)) {
    FUZZ_CHECK(valid);
    FUZZ_CHECK(storage::Cp932ToUtf8(*cp932) == bytes);
  }
  return 0;
}
