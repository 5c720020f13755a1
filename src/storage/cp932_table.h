// SPDX-License-Identifier: MIT
#pragma once

#include <array>
#include <cstdint>

namespace storage::cp932 {

// Lead bytes 81..9F and E0..FC, trail bytes 40..FC.
constexpr int kTrailBytes = 0xFC - 0x40 + 1;
constexpr int kDoubleByteCodes = (0x9F - 0x81 + 1 + 0xFC - 0xE0 + 1) * kTrailBytes;

struct CodePair {
  std::uint16_t unicode;
  std::uint16_t code;  // lead byte << 8 | trail byte
};

// The character of each double-byte code, 0 where the code page has none;
// by lead index (81..9F, then E0..FC) times kTrailBytes plus trail - 40.
extern const std::array<std::uint16_t, kDoubleByteCodes> kDoubleByteToUnicode;
// The code a character is written as, sorted by character.
extern const std::array<CodePair, 7326> kUnicodeToDoubleByte;

}  // namespace storage::cp932
