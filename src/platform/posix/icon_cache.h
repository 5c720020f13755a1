// SPDX-License-Identifier: MIT
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace platform::posix {

// A theme folder's icon-theme.cache: a hash table from icon names to the
// folders holding them, made by the icon cache tool. Read through the
// file, a few small reads a name, so that no part of it stays in memory.
class IconCache {
 public:
  // The suffixes a folder holds a name in.
  enum Suffix : std::uint16_t { kXpm = 1, kSvg = 2, kPng = 4 };
  struct Hit {
    std::string directory;
    std::uint16_t suffixes = 0;
    bool operator==(const Hit&) const = default;
  };

  // The cache of themeFolder, when it is there and well formed, for the
  // theme's directories (relative to themeFolder).
  static std::optional<IconCache> Open(const std::string& themeFolder,
                                       const std::vector<std::string>& directories);

  IconCache(IconCache&& other) noexcept;
  IconCache& operator=(IconCache&& other) noexcept;
  IconCache(const IconCache&) = delete;
  IconCache& operator=(const IconCache&) = delete;
  ~IconCache();

  // The folders holding name, in the cache's order; nothing when the file
  // turns out to be damaged.
  std::optional<std::vector<Hit>> Lookup(const std::string& name) const;

  // Whether directories[i] of Open, or a folder above it, changed after the
  // cache was written: what it holds now must be read from the folder.
  bool Changed(std::size_t directory) const {
    return directory >= changed_.size() || changed_[directory];
  }

 private:
  IconCache() = default;
  bool Read(std::uint32_t offset, void* into, std::size_t bytes) const;
  std::optional<std::uint32_t> Read32(std::uint32_t offset) const;
  std::optional<std::uint16_t> Read16(std::uint32_t offset) const;
  std::optional<std::string> ReadString(std::uint32_t offset) const;

  int fd_ = -1;
  std::uint32_t size_ = 0;
  std::uint32_t hashOffset_ = 0;
  std::uint32_t buckets_ = 0;
  std::vector<std::string> directories_;
  std::vector<bool> changed_;
};

}  // namespace platform::posix
