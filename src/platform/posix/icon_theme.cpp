// SPDX-License-Identifier: MIT
#include "platform/posix/icon_theme.h"

#include <dirent.h>
#include <sys/stat.h>

#include <algorithm>
#include <climits>
#include <utility>

#include "platform/files.h"

namespace platform::posix {

namespace {

constexpr std::size_t kMaxIndexBytes = 1u << 20;

// stat follows links, so a link to a folder counts as a folder.
bool IsFolder(const std::string& path) {
  struct stat st {};
  return ::stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

std::uint16_t SuffixOf(const char* name, std::size_t length) {
  // The suffix takes four characters and the name needs at least one: "a.png" has length 5 and
  // passes, ".png" does not. The comparison is case-sensitive, so "a.PNG" gives 0.
  if (length < 5 || name[length - 4] != '.') return 0;
  const std::string_view suffix(name + length - 3, 3);
  if (suffix == "png") return IconCache::kPng;
  if (suffix == "svg") return IconCache::kSvg;
  if (suffix == "xpm") return IconCache::kXpm;
  return 0;
}

}  // namespace

// Keeps the order, so a position in the result is also the position in theme.directories that
// Changed and the listing entries use.
std::vector<std::string> IconThemes::DirectoryPaths(const LoadedTheme& theme) {
  std::vector<std::string> paths;
  for (const IconDirectory& dir : theme.directories) paths.push_back(dir.path);
  return paths;
}

// The icon files of a theme folder's directories, from one listing of
// each, sorted by name and then by directory.
struct IconThemes::Listing {
  struct Entry {
    std::string stem;
    std::uint16_t directory;
    std::uint16_t suffixes;
    bool operator<(const Entry& other) const {
      return stem != other.stem ? stem < other.stem : directory < other.directory;
    }
  };
  std::vector<Entry> entries;

  // Lists the directories for which wanted(d) holds.
  template <typename Wanted>
  static Listing Read(const std::string& folder, const std::vector<std::string>& directories,
                      Wanted wanted) {
    Listing listing;
    for (std::size_t d = 0; d < directories.size(); ++d) {
      if (!wanted(d)) continue;
      const std::string dirPath = folder + "/" + directories[d];
      DIR* dir = ::opendir(dirPath.c_str());
      // A directory that cannot be opened adds no entries, and the others are still listed.
      if (dir == nullptr) continue;
      while (const dirent* item = ::readdir(dir)) {
        const std::size_t length = std::char_traits<char>::length(item->d_name);
        const std::uint16_t suffix = SuffixOf(item->d_name, length);
        if (suffix == 0 || item->d_type == DT_DIR) continue;
        // Links, and entries whose type the file system does not report, need a stat that follows
        // them; regular files are spared that call.
        if (item->d_type != DT_REG) {
          // A link that leads nowhere, or to a folder, is no icon.
          struct stat st {};
          const std::string file = dirPath + "/" + item->d_name;
          if (::stat(file.c_str(), &st) != 0 || S_ISDIR(st.st_mode)) continue;
        }
        listing.entries.push_back(
            {std::string(item->d_name, length - 4), static_cast<std::uint16_t>(d), suffix});
      }
      ::closedir(dir);
    }
    // Sorting puts entries of one stem and directory side by side, as the merge below needs, and
    // gives the stem order that Lookup searches by. With a.png and a.svg in directory 3, the
    // entries {a, 3, 4} and {a, 3, 2} become {a, 3, 6}.
    std::sort(listing.entries.begin(), listing.entries.end());
    // One entry per name and directory, with all its suffixes.
    std::vector<Entry> merged;
    for (Entry& entry : listing.entries) {
      if (!merged.empty() && merged.back().stem == entry.stem &&
          merged.back().directory == entry.directory) {
        merged.back().suffixes |= entry.suffixes;
      } else {
        merged.push_back(std::move(entry));
      }
    }
    // The listing is kept for later lookups, so spare capacity is given back.
    merged.shrink_to_fit();
    listing.entries = std::move(merged);
    return listing;
  }

  // The (directory, suffixes) pairs holding name, by directory.
  std::vector<std::pair<std::uint16_t, std::uint16_t>> Lookup(const std::string& name) const {
    std::vector<std::pair<std::uint16_t, std::uint16_t>> found;
    // Comparing stems alone lands on the first entry of that name, and the loop then walks its
    // directories in rising order.
    auto it = std::lower_bound(entries.begin(), entries.end(), name,
                               [](const Entry& e, const std::string& n) { return e.stem < n; });
    for (; it != entries.end() && it->stem == name; ++it)
      found.emplace_back(it->directory, it->suffixes);
    return found;
  }
};

IconThemes::IconThemes(IconSearch search, std::string theme)
    : search_(std::move(search)), theme_(std::move(theme)) {}

// Defined here because the header only declares Listing, and destroying a unique_ptr to it needs
// the whole type.
IconThemes::~IconThemes() = default;

// Asking loads the theme in full, with its caches and listings, so a later Find reuses that work.
bool IconThemes::Installed(const std::string& theme) {
  return Load(theme).installed;
}

IconThemes::LoadedTheme& IconThemes::Load(const std::string& name) {
  auto found = themes_.find(name);
  if (found != themes_.end()) return found->second;
  LoadedTheme& theme = themes_[name];
  if (name.empty() || name.find('/') != std::string::npos || name == "." || name == "..")
    return theme;
  for (const std::string& base : search_.themeFolders) {
    // Qt's resource folders (":/icons") are not on the disk.
    if (base.empty() || base[0] == ':') continue;
    const std::string folder = base + "/" + name;
    if (!IsFolder(folder)) continue;
    theme.folders.push_back({folder, std::nullopt, nullptr});
    if (theme.installed) continue;
    // The first index.theme found describes the theme in every folder.
    if (std::optional<std::string> text = ReadFileBytes(folder + "/index.theme", kMaxIndexBytes)) {
      ThemeIndex index = ParseThemeIndex(*text);
      theme.installed = true;
      theme.parents = std::move(index.inherits);
      theme.directories = std::move(index.directories);
      // Folders are numbered in 16 bits, as in the cache's own format.
      if (theme.directories.size() > 0xFFFF) theme.directories.resize(0xFFFF);
    }
  }
  if (!theme.installed) {
    theme.folders.clear();
    return theme;
  }
  if (theme.parents.empty() && !search_.fallbackTheme.empty())
    theme.parents.push_back(search_.fallbackTheme);
  if (std::find(theme.parents.begin(), theme.parents.end(), "hicolor") == theme.parents.end())
    theme.parents.emplace_back("hicolor");
  const std::vector<std::string> paths = DirectoryPaths(theme);
  for (ThemeFolder& folder : theme.folders) {
    folder.cache = IconCache::Open(folder.path, paths);
    const IconCache* cache = folder.cache ? &*folder.cache : nullptr;
    const auto changed = [cache](std::size_t d) { return cache == nullptr || cache->Changed(d); };
    bool anyChanged = false;
    for (std::size_t d = 0; d < paths.size() && !anyChanged; ++d) anyChanged = changed(d);
    if (anyChanged)
      folder.listing = std::make_unique<Listing>(Listing::Read(folder.path, paths, changed));
  }
  return theme;
}

std::optional<IconFile> IconThemes::Find(const std::string& name, int size, int scale) {
  // The name becomes part of a file path, so a slash could reach outside the icon directories.
  if (name.empty() || name.find('/') != std::string::npos) return std::nullopt;
  std::vector<std::string> visited;
  std::optional<IconFile> file = FindInChain(theme_, name, size, scale, visited);
  // The visited list is shared by both walks, so a fallback already tried within the chain is not
  // searched again.
  if (!file && !search_.fallbackTheme.empty() &&
      std::find(visited.begin(), visited.end(), search_.fallbackTheme) == visited.end())
    file = FindInChain(search_.fallbackTheme, name, size, scale, visited);
  if (!file) file = FindLoose(name);
  return file;
}

std::optional<IconFile> IconThemes::FindInChain(const std::string& theme, const std::string& name,
                                                int size, int scale,
                                                std::vector<std::string>& visited) {
  visited.push_back(theme);
  LoadedTheme& loaded = Load(theme);
  if (!loaded.installed) return std::nullopt;
  if (std::optional<IconFile> file = FindInTheme(loaded, name, size, scale)) return file;
  for (const std::string& parent : loaded.parents) {
    if (std::find(visited.begin(), visited.end(), parent) != visited.end()) continue;
    if (std::optional<IconFile> file = FindInChain(parent, name, size, scale, visited)) return file;
  }
  return std::nullopt;
}

std::vector<IconThemes::Candidate> IconThemes::Candidates(LoadedTheme& theme,
                                                          const std::string& name) {
  // Pictures in reverse order of finding, then drawings in order: where
  // several folders fit the size equally well, the last picture wins, as
  // in the toolkit's own loader.
  std::vector<Candidate> pictures;
  std::vector<Candidate> drawings;
  for (ThemeFolder& folder : theme.folders) {
    std::vector<std::pair<std::uint16_t, std::uint16_t>> hits;
    std::optional<std::vector<IconCache::Hit>> cached;
    if (folder.cache) {
      cached = folder.cache->Lookup(name);
      // A cache found damaged only now gives way to a listing of the folders.
      if (!cached) {
        // Dropping the cache makes this switch last: later lookups use only the new listing, which
        // replaces any partial one and covers all directories.
        folder.cache.reset();
        folder.listing = std::make_unique<Listing>(
            Listing::Read(folder.path, DirectoryPaths(theme), [](std::size_t) { return true; }));
      }
    }
    if (cached) {
      for (const IconCache::Hit& hit : *cached) {
        // The cache gives directory names, which must be turned into positions. The binary search
        // relies on ParseThemeIndex having sorted the directories by path; names the index does
        // not have are passed over.
        auto it = std::lower_bound(
            theme.directories.begin(), theme.directories.end(), hit.directory,
            [](const IconDirectory& d, const std::string& path) { return d.path < path; });
        if (it == theme.directories.end() || it->path != hit.directory) continue;
        const auto d = static_cast<std::uint16_t>(it - theme.directories.begin());
        // Changed directories are in the listing, so taking their cached hits as well would bring
        // in stale or repeated entries.
        if (!folder.cache->Changed(d)) hits.emplace_back(d, hit.suffixes);
      }
    }
    if (folder.listing) {
      const auto listed = folder.listing->Lookup(name);
      hits.insert(hits.end(), listed.begin(), listed.end());
    }
    // Cached and listed hits were appended as two runs; sorting restores directory order across
    // both.
    std::sort(hits.begin(), hits.end());
    for (const auto& [d, suffixes] : hits) {
      const IconDirectory& dir = theme.directories[d];
      const std::string stem = folder.path + "/" + dir.path + "/" + name;
      // A directory gives at most one candidate: suffixes 6, PNG and SVG together, yields just the
      // picture. XPM alone yields none here, though FindLoose accepts it.
      if (suffixes & IconCache::kPng) {
        pictures.push_back({stem + ".png", IconFile::Format::Png, &dir});
      } else if (suffixes & IconCache::kSvg) {
        drawings.push_back({stem + ".svg", IconFile::Format::Svg, &dir});
      }
    }
  }
  // Pictures found as p0, p1 and a drawing s0 come out as p1, p0, s0.
  std::reverse(pictures.begin(), pictures.end());
  pictures.insert(pictures.end(), std::make_move_iterator(drawings.begin()),
                  std::make_move_iterator(drawings.end()));
  return pictures;
}

std::optional<IconFile> IconThemes::FindInTheme(LoadedTheme& theme, const std::string& name,
                                                int size, int scale) {
  std::vector<Candidate> candidates = Candidates(theme, name);
  const Candidate* best = nullptr;
  // The first exact fit ends the search, so the order from Candidates settles ties.
  for (const Candidate& c : candidates) {
    if (DirectoryMatchesSize(*c.directory, size, scale)) {
      best = &c;
      break;
    }
  }
  if (best == nullptr) {
    int closest = INT_MAX;
    for (const Candidate& c : candidates) {
      const int distance = DirectorySizeDistance(*c.directory, size, scale);
      // Strictly less, so the earlier candidate keeps a tie. For size 24 at scale 1, Fixed
      // directories of 22 and 32 are 2 and 8 away, and the 22 file is taken.
      if (distance < closest) {
        closest = distance;
        best = &c;
      }
    }
  }
  if (best == nullptr) return std::nullopt;
  return IconFile{best->path, best->format};
}

std::optional<IconFile> IconThemes::FindLoose(const std::string& name) {
  // Listed at first need and then kept. A folder that cannot be opened still gets an empty
  // listing, which keeps positions equal to those in pixmapFolders.
  if (pixmapListings_.empty()) {
    for (const std::string& folder : search_.pixmapFolders)
      pixmapListings_.push_back(std::make_unique<Listing>(
          Listing::Read(folder, {"."}, [](std::size_t) { return true; })));
  }
  for (std::size_t i = 0; i < pixmapListings_.size(); ++i) {
    const auto hits = pixmapListings_[i]->Lookup(name);
    if (hits.empty()) continue;
    // Each folder was listed as the single directory ".", so a name has one merged entry and the
    // first hit holds all its suffixes.
    const std::uint16_t suffixes = hits.front().second;
    const std::string stem = search_.pixmapFolders[i] + "/" + name;
    if (suffixes & IconCache::kPng) return IconFile{stem + ".png", IconFile::Format::Png};
    if (suffixes & IconCache::kXpm) return IconFile{stem + ".xpm", IconFile::Format::Xpm};
    if (suffixes & IconCache::kSvg) return IconFile{stem + ".svg", IconFile::Format::Svg};
  }
  return std::nullopt;
}

}  // namespace platform::posix
