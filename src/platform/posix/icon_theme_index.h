// SPDX-License-Identifier: MIT
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace platform::posix {

// One folder of an icon theme (16x16/apps, scalable/mimetypes) and the icon
// sizes it serves.
struct IconDirectory {
  enum class Type { Fixed, Scalable, Threshold };
  std::string path;
  Type type = Type::Threshold;
  int size = 0;
  int minSize = 0;
  int maxSize = 0;
  int threshold = 2;
  int scale = 1;
};

// What a theme's index.theme says about it.
struct ThemeIndex {
  // The themes asked for icons this one lacks, in order.
  std::vector<std::string> inherits;
  // Every section that gives a Size, ordered by path. Sections missing
  // from the Directories list count too: the toolkit's own loader reads
  // them the same way, and both must pick the same file.
  std::vector<IconDirectory> directories;
};

ThemeIndex ParseThemeIndex(std::string_view text);

// Whether a folder serving dir fits an icon of size pixels at scale
// exactly, and how far it is from fitting (0 when it does), in device
// pixels.
bool DirectoryMatchesSize(const IconDirectory& dir, int size, int scale);
int DirectorySizeDistance(const IconDirectory& dir, int size, int scale);

}  // namespace platform::posix
