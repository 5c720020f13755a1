// SPDX-License-Identifier: MIT
#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>

namespace platform {

// The bytes of one table of a font file, read big-endian as font tables
// are. A read past the end gives 0 and marks the reader bad, so a parser
// of a damaged table runs on to a check of Good() instead of testing each
// read.
class FontTable {
 public:
  FontTable() = default;
  explicit FontTable(std::string_view bytes) : bytes_(bytes) {}

  std::size_t Size() const { return bytes_.size(); }
  bool Good() const { return good_; }
  bool Has(std::size_t at, std::size_t length) const {
    return at <= bytes_.size() && length <= bytes_.size() - at;
  }

  std::uint8_t U8(std::size_t at) const {
    if (!Has(at, 1)) return Bad();
    return static_cast<std::uint8_t>(bytes_[at]);
  }
  std::int8_t I8(std::size_t at) const { return static_cast<std::int8_t>(U8(at)); }
  std::uint16_t U16(std::size_t at) const {
    if (!Has(at, 2)) return Bad();
    return static_cast<std::uint16_t>(U8(at) << 8 | U8(at + 1));
  }
  std::uint32_t U32(std::size_t at) const {
    if (!Has(at, 4)) return Bad();
    return static_cast<std::uint32_t>(U16(at)) << 16 | U16(at + 2);
  }
  std::string_view Bytes(std::size_t at, std::size_t length) const {
    if (!Has(at, length)) {
      Bad();
      return {};
    }
    return bytes_.substr(at, length);
  }

 private:
  std::uint8_t Bad() const {
    good_ = false;
    return 0;
  }

  std::string_view bytes_;
  mutable bool good_ = true;
};

// A table's four-letter tag as GetFontData and FreeType ask for it.
constexpr std::uint32_t TableTag(const char (&tag)[5]) {
  return static_cast<std::uint32_t>(static_cast<unsigned char>(tag[0])) << 24 |
         static_cast<std::uint32_t>(static_cast<unsigned char>(tag[1])) << 16 |
         static_cast<std::uint32_t>(static_cast<unsigned char>(tag[2])) << 8 |
         static_cast<unsigned char>(tag[3]);
}

}  // namespace platform
