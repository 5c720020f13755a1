#include "platform/posix/icon_cache.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <utility>

namespace platform::posix {

namespace {

constexpr std::uint32_t kMaxName = 4096;

// Whether a file was changed after the moment given; a file that is not
// there holds nothing the cache could miss.
bool NewerThan(const std::string& path, const struct timespec& moment) {
  struct stat st {};
  if (::stat(path.c_str(), &st) != 0) return false;
  return st.st_mtim.tv_sec > moment.tv_sec ||
         (st.st_mtim.tv_sec == moment.tv_sec && st.st_mtim.tv_nsec > moment.tv_nsec);
}

// The hash the cache tool files names under.
std::uint32_t NameHash(const std::string& name) {
  std::uint32_t h = 0;
  for (char c : name) h = (h << 5) - h + static_cast<std::uint32_t>(static_cast<signed char>(c));
  return h;
}

}  // namespace

std::optional<IconCache> IconCache::Open(const std::string& themeFolder,
                                         const std::vector<std::string>& indexDirectories) {
  IconCache cache;
  const std::string file = themeFolder + "/icon-theme.cache";
  cache.fd_ = ::open(file.c_str(), O_RDONLY | O_CLOEXEC);
  if (cache.fd_ < 0) return std::nullopt;
  struct stat st {};
  if (::fstat(cache.fd_, &st) != 0 || st.st_size < 12 || st.st_size > 0x7FFFFFFF)
    return std::nullopt;
  cache.size_ = static_cast<std::uint32_t>(st.st_size);
  const struct timespec written = st.st_mtim;
  if (NewerThan(themeFolder, written)) return std::nullopt;

  auto major = cache.Read16(0);
  auto hashOffset = cache.Read32(4);
  auto listOffset = cache.Read32(8);
  if (!major || *major != 1 || !hashOffset || !listOffset) return std::nullopt;
  auto buckets = cache.Read32(*hashOffset);
  auto count = cache.Read32(*listOffset);
  if (!buckets || *buckets == 0 || !count) return std::nullopt;
  if ((cache.size_ - *hashOffset - 4) / 4 < *buckets) return std::nullopt;
  cache.hashOffset_ = *hashOffset;
  cache.buckets_ = *buckets;
  for (std::uint32_t i = 0; i < *count; ++i) {
    auto offset = cache.Read32(*listOffset + 4 + 4 * i);
    std::optional<std::string> name = offset ? cache.ReadString(*offset) : std::nullopt;
    if (!name || NewerThan(themeFolder + "/" + *name, written)) return std::nullopt;
    cache.directories_.push_back(std::move(*name));
  }
  for (const std::string& dir : indexDirectories) {
    if (NewerThan(themeFolder + "/" + dir, written)) return std::nullopt;
  }
  return cache;
}

IconCache::IconCache(IconCache&& other) noexcept
    : fd_(std::exchange(other.fd_, -1)),
      size_(other.size_),
      hashOffset_(other.hashOffset_),
      buckets_(other.buckets_),
      directories_(std::move(other.directories_)) {}

IconCache& IconCache::operator=(IconCache&& other) noexcept {
  if (this != &other) {
    if (fd_ >= 0) ::close(fd_);
    fd_ = std::exchange(other.fd_, -1);
    size_ = other.size_;
    hashOffset_ = other.hashOffset_;
    buckets_ = other.buckets_;
    directories_ = std::move(other.directories_);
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
  for (int steps = 0; icon && *icon != 0 && steps < 100000; ++steps) {
    auto next = Read32(*icon);
    auto nameOffset = Read32(*icon + 4);
    std::optional<std::string> stored = nameOffset ? ReadString(*nameOffset) : std::nullopt;
    if (!next || !stored) return std::nullopt;
    if (*stored == name) {
      auto images = Read32(*icon + 8);
      auto count = images ? Read32(*images) : std::nullopt;
      if (!count) return std::nullopt;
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
  if (!icon || *icon != 0) return std::nullopt;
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
