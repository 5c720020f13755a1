// SPDX-License-Identifier: MIT
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace platform {

// The ligatures a face's glyph substitutions (its GSUB table) make by
// default for text of no particular script: what turns an emoji sequence
// joined by ZWJ, a flag's two letters, a skin tone or a keycap into one
// picture. Only ligature substitutions are read; the other kinds change
// no emoji sequence.
class LigatureTable {
 public:
  // Empty when the bytes are no table this reader knows.
  static std::optional<LigatureTable> Read(std::string bytes);

  // The glyphs with each sequence the lookups join replaced by its
  // ligature, lookup by lookup in the table's order.
  std::vector<std::uint16_t> Apply(std::vector<std::uint16_t> glyphs) const;

 private:
  struct Lookup {
    std::vector<std::size_t> subtables;  // offsets of ligature subtables
  };
  bool ApplyAt(std::size_t subtable, std::vector<std::uint16_t>& glyphs, std::size_t at) const;

  std::string bytes_;
  std::vector<Lookup> lookups_;
};

}  // namespace platform
