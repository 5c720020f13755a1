// SPDX-License-Identifier: MIT
#include "platform/posix/icon_cache.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <map>
#include <string_view>
#include <utility>

namespace platform::posix {

namespace {

constexpr std::uint32_t kMaxName = 4096;

// What a folder's time says: not there (so holding nothing the cache
// could miss), or changed after the moment given, or not.
enum class FolderTime { Missing, Newer, Older };

FolderTime TimeOf(const std::string& path, const struct timespec& moment) {
  struct stat st {};
  if (::stat(path.c_str(), &st) != 0) return FolderTime::Missing;
  const bool newer = st.st_mtim.tv_sec > moment.tv_sec ||
                     (st.st_mtim.tv_sec == moment.tv_sec && st.st_mtim.tv_nsec > moment.tv_nsec);
  return newer ? FolderTime::Newer : FolderTime::Older;
}

// An empty bucket, and the end of a chain, hold all ones.
bool ChainEnd(std::uint32_t offset) {
  return offset == 0xFFFFFFFFu || offset == 0;
}

// The hash the cache tool files names under.
std::uint32_t NameHash(const std::string& name) {
  std::uint32_t h = 0;
  for (char c : name) h = (h << 5) - h + static_cast<std::uint32_t>(static_cast<signed char>(c));
  return h;
}

}  // namespace

std::optional<IconCache> IconCache::Open(const std::string& themeFolder,
                                         const std::vector<std::string>& directories) {
  IconCache cache;
  const std::string file = themeFolder + "/icon-theme.cache";
  // Not blocking, and a plain file only: a named pipe in its place must
  // not stall the lookup.
  cache.fd_ = ::open(file.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
  if (cache.fd_ < 0) return std::nullopt;
  struct stat st {};
  if (::fstat(cache.fd_, &st) != 0 || !S_ISREG(st.st_mode) || st.st_size < 12 ||
      st.st_size > 0x7FFFFFFF)
    return std::nullopt;
  cache.size_ = static_cast<std::uint32_t>(st.st_size);

  auto major = cache.Read16(0);
  auto hashOffset = cache.Read32(4);
  auto listOffset = cache.Read32(8);
  if (!major || *major != 1 || !hashOffset || !listOffset) return std::nullopt;
  auto buckets = cache.Read32(*hashOffset);
  auto count = cache.Read32(*listOffset);
  if (!buckets || *buckets == 0 || !count) return std::nullopt;
  // Both tables must fit in the file (the reads of their heads showed that
  // offset + 4 does): no offset below wraps around.
  if ((cache.size_ - *hashOffset - 4) / 4 < *buckets) return std::nullopt;
  if ((cache.size_ - *listOffset - 4) / 4 < *count) return std::nullopt;
  cache.hashOffset_ = *hashOffset;
  cache.buckets_ = *buckets;
  for (std::uint32_t i = 0; i < *count; ++i) {
    auto offset = cache.Read32(*listOffset + 4 + 4 * i);
    std::optional<std::string> name = offset ? cache.ReadString(*offset) : std::nullopt;
    if (!name) return std::nullopt;
    cache.directories_.push_back(std::move(*name));
  }

  // A folder whose entries changed since the cache was written has a newer
  // time, and so has the folder above one moved in or made since; the
  // cache still holds for all the others. Each folder is asked once, from
  // the top down: under a missing folder nothing is there to ask.
  const struct timespec written = st.st_mtim;
  std::map<std::string, FolderTime, std::less<>> times;
  auto timeOf = [&](std::string_view relative) {
    auto it = times.find(relative);
    if (it == times.end()) {
      const std::string path =
          relative.empty() ? themeFolder : themeFolder + "/" + std::string(relative);
      it = times.emplace(std::string(relative), TimeOf(path, written)).first;
    }
    return it->second;
  };
  for (const std::string& dir : directories) {
    FolderTime time = timeOf("");
    for (std::size_t end = dir.find('/'); time == FolderTime::Older; end = dir.find('/', end + 1)) {
      time = timeOf(std::string_view(dir).substr(0, end));
      if (end == std::string::npos) break;
    }
    cache.changed_.push_back(time == FolderTime::Newer);
  }
  return cache;
}

IconCache::IconCache(IconCache&& other) noexcept
    : fd_(std::exchange(other.fd_, -1)),
      size_(other.size_),
      hashOffset_(other.hashOffset_),
      buckets_(other.buckets_),
      directories_(std::move(other.directories_)),
      changed_(std::move(other.changed_)) {}

IconCache& IconCache::operator=(IconCache&& other) noexcept {
  if (this != &other) {
    if (fd_ >= 0) ::close(fd_);
    fd_ = std::exchange(other.fd_, -1);
    size_ = other.size_;
    hashOffset_ = other.hashOffset_;
    buckets_ = other.buckets_;
    directories_ = std::move(other.directories_);
    changed_ = std::move(other.changed_);
  }
  return *this;
}

IconCache::~IconCache() {
  if (fd_ >= 0) ::close(fd_);
}

std::optional<std::vector<IconCache::Hit>> IconCache::Lookup(const std::string& name) const {
  std::vector<Hit> hits;
  if (name.empty()) return hits;
  auto icon = Read32(hashOffset_ + 4 + 4 * (NameHash(name) % buckets_));
  // Each icon record: the next in the chain, its name, its image list. A
  // damaged file could chain in a circle; no real chain is this long.
  for (int steps = 0; icon && !ChainEnd(*icon) && steps < 100000; ++steps) {
    auto next = Read32(*icon);
    auto nameOffset = Read32(*icon + 4);
    std::optional<std::string> stored = nameOffset ? ReadString(*nameOffset) : std::nullopt;
    if (!next || !stored) return std::nullopt;
    if (*stored == name) {
      auto images = Read32(*icon + 8);
      auto count = images ? Read32(*images) : std::nullopt;
      if (!count || (size_ - *images - 4) / 8 < *count) return std::nullopt;
      for (std::uint32_t i = 0; i < *count; ++i) {
        auto dir = Read16(*images + 4 + 8 * i);
        auto flags = Read16(*images + 6 + 8 * i);
        if (!dir || !flags || *dir >= directories_.size()) return std::nullopt;
        hits.push_back(
            {directories_[*dir], static_cast<std::uint16_t>(*flags & (kXpm | kSvg | kPng))});
      }
      return hits;
    }
    icon = next;
  }
  // A chain that breaks off, or goes on for ever.
  if (!icon || !ChainEnd(*icon)) return std::nullopt;
  return hits;
}

bool IconCache::Read(std::uint32_t offset, void* into, std::size_t bytes) const {
  if (offset > size_ || bytes > size_ - offset) return false;
  return ::pread(fd_, into, bytes, offset) == static_cast<ssize_t>(bytes);
}

std::optional<std::uint32_t> IconCache::Read32(std::uint32_t offset) const {
  unsigned char b[4];
  if (!Read(offset, b, 4)) return std::nullopt;
  return (std::uint32_t{b[0]} << 24) | (std::uint32_t{b[1]} << 16) | (std::uint32_t{b[2]} << 8) |
         b[3];
}

std::optional<std::uint16_t> IconCache::Read16(std::uint32_t offset) const {
  unsigned char b[2];
  if (!Read(offset, b, 2)) return std::nullopt;
  return static_cast<std::uint16_t>((b[0] << 8) | b[1]);
}

std::optional<std::string> IconCache::ReadString(std::uint32_t offset) const {
  // Names are short; read a piece and look for the end.
  std::string text;
  char chunk[64];
  while (text.size() < kMaxName && offset < size_) {
    const std::size_t want = std::min<std::size_t>(sizeof chunk, size_ - offset);
    const ssize_t got = ::pread(fd_, chunk, want, offset);
    if (got <= 0) return std::nullopt;
    for (ssize_t i = 0; i < got; ++i) {
      if (chunk[i] == '\0') return text;
      text += chunk[i];
    }
    offset += static_cast<std::uint32_t>(got);
  }
  return std::nullopt;
}

}  // namespace platform::posix
