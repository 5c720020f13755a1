// SPDX-License-Identifier: MIT
#include "platform/ligatures.h"

#include <algorithm>
#include <set>
#include <utility>

#include "platform/font_table.h"

namespace platform {

namespace {

constexpr std::uint16_t kLigature = 4;
constexpr std::uint16_t kExtension = 7;
// Features on by default in every script that join glyphs.
constexpr std::uint32_t kFeatures[] = {TableTag("ccmp"), TableTag("liga"), TableTag("clig"),
                                       TableTag("rlig")};
// Past these a table is damaged rather than large.
constexpr std::uint16_t kMostComponents = 64;

// The offset of the default language system of the script for text of no
// script ('DFLT', else 'latn', else the first), from the script list.
std::optional<std::size_t> DefaultLanguage(const FontTable& table, std::size_t scripts) {
  const std::uint16_t count = table.U16(scripts);
  std::optional<std::size_t> chosen;
  int rank = 3;
  for (std::uint16_t i = 0; i < count && table.Good(); ++i) {
    const std::size_t record = scripts + 2 + std::size_t{i} * 6;
    const std::uint32_t tag = table.U32(record);
    const int here = tag == TableTag("DFLT") ? 0 : tag == TableTag("latn") ? 1 : 2;
    if (here < rank) {
      rank = here;
      chosen = scripts + table.U16(record + 4);
    }
  }
  if (!chosen || !table.Good()) return std::nullopt;
  const std::uint16_t language = table.U16(*chosen);
  if (language == 0 || !table.Good()) return std::nullopt;
  return *chosen + language;
}

// The coverage index of glyph, or none.
std::optional<std::uint16_t> CoverageOf(const FontTable& table, std::size_t at,
                                        std::uint16_t glyph) {
  const std::uint16_t format = table.U16(at);
  const std::uint16_t count = table.U16(at + 2);
  if (!table.Good()) return std::nullopt;
  if (format == 1) {
    if (!table.Has(at + 4, std::size_t{count} * 2)) return std::nullopt;
    std::uint16_t lo = 0, hi = count;
    while (lo < hi) {
      const auto mid = static_cast<std::uint16_t>(lo + (hi - lo) / 2);
      const std::uint16_t here = table.U16(at + 4 + std::size_t{mid} * 2);
      if (here == glyph) return mid;
      if (here < glyph) {
        lo = static_cast<std::uint16_t>(mid + 1);
      } else {
        hi = mid;
      }
    }
  } else if (format == 2) {
    if (!table.Has(at + 4, std::size_t{count} * 6)) return std::nullopt;
    std::uint16_t lo = 0, hi = count;
    while (lo < hi) {
      const auto mid = static_cast<std::uint16_t>(lo + (hi - lo) / 2);
      const std::size_t range = at + 4 + std::size_t{mid} * 6;
      if (glyph < table.U16(range)) {
        hi = mid;
      } else if (glyph > table.U16(range + 2)) {
        lo = static_cast<std::uint16_t>(mid + 1);
      } else {
        return static_cast<std::uint16_t>(table.U16(range + 4) + (glyph - table.U16(range)));
      }
    }
  }
  return std::nullopt;
}

}  // namespace

std::optional<LigatureTable> LigatureTable::Read(std::string bytes) {
  LigatureTable ligatures;
  ligatures.bytes_ = std::move(bytes);
  const FontTable table(ligatures.bytes_);
  if (table.U16(0) != 1) return std::nullopt;
  const std::size_t scripts = table.U16(4);
  const std::size_t features = table.U16(6);
  const std::size_t lookups = table.U16(8);
  const std::optional<std::size_t> language = DefaultLanguage(table, scripts);
  if (!table.Good() || !language) return std::nullopt;
  // The lookups of the wanted features, applied in the order of the list.
  std::set<std::uint16_t> chosen;
  const std::uint16_t featureCount = table.U16(features);
  const std::uint16_t indexCount = table.U16(*language + 4);
  for (std::uint16_t i = 0; i < indexCount && table.Good(); ++i) {
    const std::uint16_t feature = table.U16(*language + 6 + std::size_t{i} * 2);
    if (feature >= featureCount) continue;
    const std::size_t record = features + 2 + std::size_t{feature} * 6;
    if (std::find(std::begin(kFeatures), std::end(kFeatures), table.U32(record)) ==
        std::end(kFeatures))
      continue;
    const std::size_t at = features + table.U16(record + 4);
    const std::uint16_t count = table.U16(at + 2);
    for (std::uint16_t k = 0; k < count && table.Good(); ++k)
      chosen.insert(table.U16(at + 4 + std::size_t{k} * 2));
  }
  const std::uint16_t lookupCount = table.U16(lookups);
  for (const std::uint16_t index : chosen) {
    if (index >= lookupCount || !table.Good()) break;
    const std::size_t at = lookups + table.U16(lookups + 2 + std::size_t{index} * 2);
    const std::uint16_t type = table.U16(at);
    const std::uint16_t count = table.U16(at + 4);
    Lookup lookup;
    for (std::uint16_t k = 0; k < count && table.Good(); ++k) {
      std::size_t subtable = at + table.U16(at + 6 + std::size_t{k} * 2);
      std::uint16_t kind = type;
      if (kind == kExtension && table.U16(subtable) == 1) {
        kind = table.U16(subtable + 2);
        subtable += table.U32(subtable + 4);
      }
      if (kind == kLigature && table.U16(subtable) == 1) lookup.subtables.push_back(subtable);
    }
    if (!lookup.subtables.empty()) ligatures.lookups_.push_back(std::move(lookup));
  }
  if (!table.Good()) return std::nullopt;
  return ligatures;
}

bool LigatureTable::ApplyAt(std::size_t subtable, std::vector<std::uint16_t>& glyphs,
                            std::size_t at) const {
  const FontTable table(bytes_);
  const std::optional<std::uint16_t> covered =
      CoverageOf(table, subtable + table.U16(subtable + 2), glyphs[at]);
  if (!covered || *covered >= table.U16(subtable + 4)) return false;
  const std::size_t set = subtable + table.U16(subtable + 6 + std::size_t{*covered} * 2);
  const std::uint16_t count = table.U16(set);
  // The first ligature of the set that matches, as the font orders them
  // (longest first).
  for (std::uint16_t i = 0; i < count && table.Good(); ++i) {
    const std::size_t ligature = set + table.U16(set + 2 + std::size_t{i} * 2);
    const std::uint16_t components = table.U16(ligature + 2);
    if (components == 0 || components > kMostComponents || at + components > glyphs.size())
      continue;
    bool match = table.Good();
    for (std::uint16_t c = 1; c < components && match; ++c)
      match = table.U16(ligature + 4 + (std::size_t{c} - 1) * 2) == glyphs[at + c];
    if (!match || !table.Good()) continue;
    glyphs[at] = table.U16(ligature);
    glyphs.erase(glyphs.begin() + static_cast<std::ptrdiff_t>(at) + 1,
                 glyphs.begin() + static_cast<std::ptrdiff_t>(at + components));
    return true;
  }
  return false;
}

std::vector<std::uint16_t> LigatureTable::Apply(std::vector<std::uint16_t> glyphs) const {
  for (const Lookup& lookup : lookups_) {
    for (std::size_t at = 0; at < glyphs.size(); ++at) {
      for (const std::size_t subtable : lookup.subtables) {
        if (ApplyAt(subtable, glyphs, at)) break;
      }
    }
  }
  return glyphs;
}

}  // namespace platform
