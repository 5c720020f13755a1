// SPDX-License-Identifier: MIT
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/posix/icon_cache.h"
#include "platform/posix/icon_theme_index.h"

namespace platform::posix {

// Where icon themes and loose icons are looked for.
struct IconSearch {
  // Folders holding theme folders (~/.icons, /usr/share/icons, ...), in order.
  std::vector<std::string> themeFolders;
  // Folders of loose icons, tried when no theme has the name.
  std::vector<std::string> pixmapFolders;
  // The theme tried after the chosen one and all it inherits.
  std::string fallbackTheme = "hicolor";
};

// An icon file found for a name.
struct IconFile {
  enum class Format { Png, Svg, Xpm };
  std::string path;
  Format format = Format::Png;
};

// The freedesktop icon theme lookup: a name is looked for in the theme,
// then in the themes it inherits (hicolor last), then in the fallback theme
// and the loose icon folders. Within the first theme that has it, the file
// of the folder closest to the size wanted is taken; pictures come before
// drawings where two fit equally well.
//
// Each theme's index.theme is read once, and its folders through its
// icon-theme.cache, except those changed since the cache was written (or
// all, without a cache), which are listed once each; no lookup touches the
// disk folder by folder.
class IconThemes {
 public:
  IconThemes(IconSearch search, std::string theme);
  IconThemes(const IconThemes&) = delete;
  IconThemes& operator=(const IconThemes&) = delete;
  ~IconThemes();

  const std::string& Theme() const { return theme_; }
  void UseTheme(std::string theme) { theme_ = std::move(theme); }

  // Whether a theme of this name has an index.theme in a theme folder.
  bool Installed(const std::string& theme);

  // The file to draw name from at size x size pixels of the given scale.
  std::optional<IconFile> Find(const std::string& name, int size, int scale = 1);

 private:
  struct Listing;
  struct ThemeFolder {
    std::string path;
    std::optional<IconCache> cache;
    std::unique_ptr<Listing> listing;
  };
  struct LoadedTheme {
    bool installed = false;
    std::vector<std::string> parents;
    std::vector<IconDirectory> directories;
    std::vector<ThemeFolder> folders;
  };
  struct Candidate {
    std::string path;
    IconFile::Format format;
    const IconDirectory* directory;
  };

  static std::vector<std::string> DirectoryPaths(const LoadedTheme& theme);
  LoadedTheme& Load(const std::string& theme);
  std::optional<IconFile> FindInChain(const std::string& theme, const std::string& name, int size,
                                      int scale, std::vector<std::string>& visited);
  std::optional<IconFile> FindInTheme(LoadedTheme& theme, const std::string& name, int size,
                                      int scale);
  std::vector<Candidate> Candidates(LoadedTheme& theme, const std::string& name);
  std::optional<IconFile> FindLoose(const std::string& name);

  IconSearch search_;
  std::string theme_;
  std::map<std::string, LoadedTheme> themes_;
  std::vector<std::unique_ptr<Listing>> pixmapListings_;
};

}  // namespace platform::posix
