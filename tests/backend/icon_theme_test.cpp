// SPDX-License-Identifier: MIT
// The icon theme lookup on made-up themes in a folder of the test's own:
// which file a name and a size lead to, through inheritance, hicolor and the
// loose icons, with and without a theme's icon cache.
#include <fcntl.h>
#include <sys/stat.h>

#include <map>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "fake/temp_dir.h"
#include "platform/posix/icon_cache.h"
#include "platform/posix/icon_theme.h"
#include "platform/posix/icon_theme_index.h"

namespace {

using platform::posix::DirectoryMatchesSize;
using platform::posix::DirectorySizeDistance;
using platform::posix::IconCache;
using platform::posix::IconDirectory;
using platform::posix::IconFile;
using platform::posix::IconSearch;
using platform::posix::IconThemes;
using platform::posix::ParseThemeIndex;

// An index.theme with the given folders, each "path:Size[:Type[:extra
// lines]]".
std::string Index(const std::string& inherits, const std::vector<std::string>& dirs) {
  std::string text = "[Icon Theme]\nName=Made up\n";
  if (!inherits.empty()) text += "Inherits=" + inherits + "\n";
  std::string list;
  std::string sections;
  for (const std::string& dir : dirs) {
    const std::size_t colon = dir.find(':');
    const std::string path = dir.substr(0, colon);
    list += (list.empty() ? "" : ",") + path;
    sections += "\n[" + path + "]\nSize=" + dir.substr(colon + 1) + "\n";
  }
  return text + "Directories=" + list + "\n" + sections;
}

class ThemeLookupTest : public ::testing::Test {
 protected:
  // A theme folder with its index and empty icon files ("16/a.png").
  void Theme(const std::string& name, const std::string& index,
             const std::vector<std::string>& files, const std::string& base = "icons") {
    ASSERT_TRUE(dir_.Write(base + "/" + name + "/index.theme", index));
    for (const std::string& file : files)
      ASSERT_TRUE(dir_.Write(base + "/" + name + "/" + file, ""));
  }

  IconSearch Search() const {
    return {{dir_.file("user-icons"), dir_.file("icons")}, {dir_.file("pixmaps")}, "hicolor"};
  }

  // The file found, relative to the test's folder; "" for none.
  std::string Found(IconThemes& themes, const std::string& name, int size, int scale = 1) {
    std::optional<IconFile> file = themes.Find(name, size, scale);
    if (!file) return "";
    const std::string root = dir_.path() + "/";
    return file->path.rfind(root, 0) == 0 ? file->path.substr(root.size()) : file->path;
  }

  fake::TempDir dir_;
};

TEST(ThemeIndexTest, FoldersTheirSizesAndTheInheritedThemes) {
  const platform::posix::ThemeIndex index = ParseThemeIndex(
      "# a comment\n[Icon Theme]\nName=T\nInherits= first , second,\n"
      "Directories=48x48/apps,16x16/apps,scalable/apps,22x22/apps,nosize\n\n"
      "[48x48/apps]\nSize=48\nType=Fixed\nScale=2\n"
      "[16x16/apps]\r\nSize = 16 \r\n"
      "[scalable/apps]\nSize=64\nType=Scalable\nMinSize=8\nMaxSize=512\n"
      "[22x22/apps]\nSize=22\nType=Threshold\nThreshold=4\n"
      "[nosize]\nType=Fixed\n"
      "[broken]\nSize=big\n");
  EXPECT_EQ(index.inherits, (std::vector<std::string>{"first", "second"}));
  ASSERT_EQ(index.directories.size(), 4u);
  // Ordered by path.
  const IconDirectory& d16 = index.directories[0];
  const IconDirectory& d22 = index.directories[1];
  const IconDirectory& d48 = index.directories[2];
  const IconDirectory& scalable = index.directories[3];
  EXPECT_EQ(d16.path, "16x16/apps");
  EXPECT_EQ(d16.type, IconDirectory::Type::Threshold);  // the default type
  EXPECT_EQ(std::tie(d16.size, d16.minSize, d16.maxSize, d16.threshold, d16.scale),
            std::make_tuple(16, 16, 16, 2, 1));
  EXPECT_EQ(d22.threshold, 4);
  EXPECT_EQ(d48.path, "48x48/apps");
  EXPECT_EQ(d48.type, IconDirectory::Type::Fixed);
  EXPECT_EQ(d48.scale, 2);
  EXPECT_EQ(scalable.type, IconDirectory::Type::Scalable);
  EXPECT_EQ(std::tie(scalable.minSize, scalable.maxSize), std::make_tuple(8, 512));
}

TEST_F(ThemeLookupTest, TheFolderClosestToTheSizeWins) {
  Theme("T",
        "[Icon Theme]\nName=T\n"
        "[16]\nSize=16\nType=Fixed\n[48]\nSize=48\nType=Fixed\n"
        "[22]\nSize=22\nType=Threshold\n[24]\nSize=24\nType=Fixed\n"
        "[32@2]\nSize=32\nScale=2\nType=Fixed\n"
        "[scalable]\nSize=64\nType=Scalable\nMinSize=24\nMaxSize=256\n",
        {"16/a.png", "48/a.png", "16/b.png", "scalable/b.svg", "48/c.png", "48/c.svg", "22/d.png",
         "24/d.png", "32@2/e.png", "16/e.png", "48/f.svg", "scalable/f.svg"});
  IconThemes themes(Search(), "T");
  struct Case {
    const char* name;
    int size;
    int scale;
    const char* file;
  } cases[] = {
      {"a", 16, 1, "icons/T/16/a.png"},
      {"a", 20, 1, "icons/T/16/a.png"},
      {"a", 40, 1, "icons/T/48/a.png"},
      // Equally far: the picture of the later folder.
      {"a", 32, 1, "icons/T/48/a.png"},
      {"a", 128, 1, "icons/T/48/a.png"},
      // A drawing that fits beats a picture of another size.
      {"b", 32, 1, "icons/T/scalable/b.svg"},
      {"b", 16, 1, "icons/T/16/b.png"},
      {"b", 8, 1, "icons/T/16/b.png"},
      // A folder with both has its picture taken.
      {"c", 48, 1, "icons/T/48/c.png"},
      // Within the threshold fits; both fit, the later folder's picture.
      {"d", 23, 1, "icons/T/22/d.png"},
      {"d", 24, 1, "icons/T/24/d.png"},
      {"d", 20, 1, "icons/T/22/d.png"},
      // A folder for another scale fits only that scale, but its
      // pictures count by their pixels.
      {"e", 32, 2, "icons/T/32@2/e.png"},
      {"e", 64, 1, "icons/T/32@2/e.png"},
      {"e", 32, 1, "icons/T/16/e.png"},
      // Drawings alone: the first folder that fits, else the closest.
      {"f", 48, 1, "icons/T/48/f.svg"},
      {"f", 100, 1, "icons/T/scalable/f.svg"},
      {"none", 32, 1, ""},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(Found(themes, c.name, c.size, c.scale), c.file)
        << c.name << " at " << c.size << "@" << c.scale;
  }
}

TEST_F(ThemeLookupTest, InheritedThemesThenHicolorThenLooseIcons) {
  Theme("child", Index("parent", {"32:32"}), {"32/own.png", "32/both.png"});
  Theme("parent", Index("", {"16:16", "32:32"}), {"16/both.png", "16/inherited.png"});
  Theme("hicolor", Index("", {"48:48"}), {"48/hi.png", "48/own.png"});
  Theme("other", Index("", {"32:32"}), {"32/elsewhere.png"});
  ASSERT_TRUE(dir_.Write("pixmaps/loose.xpm", ""));
  ASSERT_TRUE(dir_.Write("pixmaps/hi.png", ""));
  ASSERT_TRUE(dir_.Write("pixmaps/two.xpm", ""));
  ASSERT_TRUE(dir_.Write("pixmaps/two.png", ""));
  ASSERT_TRUE(dir_.Write("pixmaps/drawn.svg", ""));
  IconThemes themes(Search(), "child");
  EXPECT_EQ(Found(themes, "own", 32), "icons/child/32/own.png");
  // The first theme holding the name decides, whatever the sizes.
  EXPECT_EQ(Found(themes, "both", 16), "icons/child/32/both.png");
  EXPECT_EQ(Found(themes, "inherited", 32), "icons/parent/16/inherited.png");
  // hicolor comes after everything a theme inherits, named or not.
  EXPECT_EQ(Found(themes, "hi", 32), "icons/hicolor/48/hi.png");
  EXPECT_EQ(Found(themes, "elsewhere", 32), "");
  EXPECT_EQ(Found(themes, "loose", 32), "pixmaps/loose.xpm");
  EXPECT_EQ(Found(themes, "two", 32), "pixmaps/two.png");
  EXPECT_EQ(themes.Find("drawn", 32)->format, IconFile::Format::Svg);
  EXPECT_EQ(themes.Find("loose", 32)->format, IconFile::Format::Xpm);
  // Names are names, never paths.
  EXPECT_EQ(Found(themes, "../other/32/elsewhere", 32), "");
  EXPECT_EQ(Found(themes, "", 32), "");

  themes.UseTheme("other");
  EXPECT_EQ(Found(themes, "elsewhere", 32), "icons/other/32/elsewhere.png");
  EXPECT_EQ(Found(themes, "inherited", 32), "");
  EXPECT_EQ(Found(themes, "hi", 32), "icons/hicolor/48/hi.png");
}

TEST_F(ThemeLookupTest, InheritanceInACircleEnds) {
  Theme("a", Index("b", {"32:32"}), {"32/in-a.png"});
  Theme("b", Index("a", {"32:32"}), {"32/in-b.png"});
  IconThemes themes(Search(), "a");
  EXPECT_EQ(Found(themes, "in-b", 32), "icons/b/32/in-b.png");
  EXPECT_EQ(Found(themes, "nowhere", 32), "");
}

TEST_F(ThemeLookupTest, AThemeSpreadOverSeveralFolders) {
  // The user's own icons for an installed theme: a folder without an
  // index, listed first in the search.
  Theme("T", Index("", {"32/apps:32"}), {"32/apps/system.png", "32/apps/shared.png"});
  ASSERT_TRUE(dir_.Write("user-icons/T/32/apps/mine.png", ""));
  ASSERT_TRUE(dir_.Write("user-icons/T/32/apps/shared.png", ""));
  // A folder the index does not know holds nothing of the theme.
  ASSERT_TRUE(dir_.Write("icons/T/unknown/stray.png", ""));
  // A link to nothing is no icon.
  ASSERT_EQ(::symlink("/nonexistent.png", dir_.file("icons/T/32/apps/broken.png").c_str()), 0);
  IconThemes themes(Search(), "T");
  EXPECT_TRUE(themes.Installed("T"));
  EXPECT_EQ(Found(themes, "mine", 32), "user-icons/T/32/apps/mine.png");
  EXPECT_EQ(Found(themes, "system", 32), "icons/T/32/apps/system.png");
  EXPECT_EQ(Found(themes, "shared", 32), "icons/T/32/apps/shared.png");
  EXPECT_EQ(Found(themes, "stray", 32), "");
  EXPECT_EQ(Found(themes, "broken", 32), "");

  ASSERT_TRUE(dir_.Write("icons/noindex/32/x.png", ""));
  EXPECT_FALSE(themes.Installed("noindex"));
  EXPECT_FALSE(themes.Installed("missing"));
}

// Writes an icon-theme.cache in the icon cache tool's format.
class CacheWriter {
 public:
  // Which folders hold a name, and with which suffixes.
  void Add(const std::string& name, const std::string& dir, std::uint16_t suffixes) {
    if (std::find(dirs_.begin(), dirs_.end(), dir) == dirs_.end()) dirs_.push_back(dir);
    icons_[name].push_back({dir, suffixes});
  }

  // damaged names an icon whose image list is written past the file's end.
  std::string Bytes(int buckets = 2, const std::string& damaged = "") const {
    std::string out(12, '\0');
    Put16(out, 0, 1);
    Put16(out, 2, 0);
    auto strings = [&](const std::string& s) {
      const std::size_t at = out.size();
      out += s;
      out += '\0';
      return static_cast<std::uint32_t>(at);
    };
    std::vector<std::uint32_t> dirOffsets;
    for (const std::string& dir : dirs_) dirOffsets.push_back(strings(dir));
    const std::uint32_t list = Append32(out, static_cast<std::uint32_t>(dirs_.size()));
    for (std::uint32_t o : dirOffsets) Append32(out, o);
    // Icons, chained per bucket.
    // All ones mark an empty bucket and a chain's end.
    std::vector<std::uint32_t> heads(static_cast<std::size_t>(buckets), 0xFFFFFFFFu);
    for (const auto& [name, images] : icons_) {
      const std::uint32_t nameAt = strings(name);
      const std::uint32_t imagesAt = Append32(out, static_cast<std::uint32_t>(images.size()));
      for (const auto& [dir, suffixes] : images) {
        const auto index = std::find(dirs_.begin(), dirs_.end(), dir) - dirs_.begin();
        const std::size_t at = out.size();
        out.append(8, '\0');
        Put16(out, at, static_cast<std::uint16_t>(index));
        Put16(out, at + 2, suffixes);
      }
      std::uint32_t& head = heads[Hash(name) % static_cast<std::uint32_t>(buckets)];
      const std::uint32_t icon = Append32(out, head);
      Append32(out, nameAt);
      Append32(out, name == damaged ? 0x7FFFFFF0u : imagesAt);
      head = icon;
    }
    const std::uint32_t hash = Append32(out, static_cast<std::uint32_t>(buckets));
    for (std::uint32_t head : heads) Append32(out, head);
    Put32(out, 4, hash);
    Put32(out, 8, list);
    return out;
  }

 private:
  static std::uint32_t Hash(const std::string& name) {
    std::uint32_t h = 0;
    for (char c : name) h = h * 31 + static_cast<std::uint32_t>(static_cast<signed char>(c));
    return h;
  }
  static void Put16(std::string& out, std::size_t at, std::uint16_t v) {
    out[at] = static_cast<char>(v >> 8);
    out[at + 1] = static_cast<char>(v);
  }
  static void Put32(std::string& out, std::size_t at, std::uint32_t v) {
    for (int i = 0; i < 4; ++i) out[at + i] = static_cast<char>(v >> (24 - 8 * i));
  }
  static std::uint32_t Append32(std::string& out, std::uint32_t v) {
    const std::size_t at = out.size();
    out.append(4, '\0');
    Put32(out, at, v);
    return static_cast<std::uint32_t>(at);
  }

  std::vector<std::string> dirs_;
  std::map<std::string, std::vector<std::pair<std::string, std::uint16_t>>> icons_;
};

// Sets a file's or folder's modification time, seconds from now.
void Age(const std::string& path, int secondsFromNow) {
  struct timespec now {};
  ::clock_gettime(CLOCK_REALTIME, &now);
  now.tv_sec += secondsFromNow;
  const struct timespec times[2] = {now, now};
  ASSERT_EQ(::utimensat(AT_FDCWD, path.c_str(), times, 0), 0) << path;
}

class ThemeCacheTest : public ThemeLookupTest {
 protected:
  void SetUp() override {
    Theme("T", Index("", {"16/apps:16", "32/apps:32", "48/apps:48", "scalable/apps:32"}),
          {"32/apps/real.png", "16/apps/real.png", "scalable/apps/drawn.svg"});
    ASSERT_TRUE(dir_.MakeFolder("icons/T/48/apps"));
    // The cache also names a file that is not on the disk: a current cache
    // is believed, so finding it shows the cache was read.
    CacheWriter cache;
    cache.Add("real", "32/apps", IconCache::kPng);
    cache.Add("real", "16/apps", IconCache::kPng);
    cache.Add("drawn", "scalable/apps", IconCache::kSvg);
    cache.Add("ghost", "32/apps", IconCache::kPng);
    cache.Add("ghost", "unknown", IconCache::kPng);
    cache.Add("ghost16", "16/apps", IconCache::kPng);
    bytes_ = cache.Bytes();
    WriteCache(bytes_);
  }

  void WriteCache(const std::string& bytes) {
    ASSERT_TRUE(dir_.Write("icons/T/icon-theme.cache", bytes));
    for (const char* folder :
         {"icons/T", "icons/T/16", "icons/T/16/apps", "icons/T/32", "icons/T/32/apps", "icons/T/48",
          "icons/T/48/apps", "icons/T/scalable", "icons/T/scalable/apps"})
      Age(dir_.file(folder), -100);
    Age(dir_.file("icons/T/icon-theme.cache"), -10);
  }

  std::string bytes_;
};

TEST_F(ThemeCacheTest, ACurrentCacheIsRead) {
  std::optional<IconCache> cache = IconCache::Open(dir_.file("icons/T"), {"48/apps"});
  ASSERT_TRUE(cache);
  std::optional<std::vector<IconCache::Hit>> hits = cache->Lookup("ghost");
  ASSERT_TRUE(hits);
  ASSERT_EQ(hits->size(), 2u);
  EXPECT_EQ((*hits)[0].directory, "32/apps");
  EXPECT_EQ((*hits)[0].suffixes, IconCache::kPng);
  EXPECT_EQ(cache->Lookup("absent"), std::vector<IconCache::Hit>());

  IconThemes themes(Search(), "T");
  EXPECT_EQ(Found(themes, "ghost", 32), "icons/T/32/apps/ghost.png");
  EXPECT_EQ(Found(themes, "real", 16), "icons/T/16/apps/real.png");
  EXPECT_EQ(Found(themes, "real", 32), "icons/T/32/apps/real.png");
  EXPECT_EQ(Found(themes, "drawn", 32), "icons/T/scalable/apps/drawn.svg");
}

TEST_F(ThemeCacheTest, FoldersChangedSinceTheCacheAreListed) {
  std::optional<IconCache> cache = IconCache::Open(dir_.file("icons/T"), {"16/apps", "32/apps"});
  ASSERT_TRUE(cache);
  EXPECT_FALSE(cache->Changed(0));
  EXPECT_FALSE(cache->Changed(1));

  // An icon installed since: its folder is read, the others still come
  // from the cache.
  ASSERT_TRUE(dir_.Write("icons/T/32/apps/late.png", ""));
  {
    IconThemes themes(Search(), "T");
    EXPECT_EQ(Found(themes, "late", 32), "icons/T/32/apps/late.png");
    EXPECT_EQ(Found(themes, "ghost", 32), "");
    EXPECT_EQ(Found(themes, "ghost16", 16), "icons/T/16/apps/ghost16.png");
    EXPECT_EQ(Found(themes, "real", 32), "icons/T/32/apps/real.png");
  }
  // Also in a folder the cache knows nothing of, and in one made since.
  ASSERT_TRUE(dir_.Write("icons/T/48/apps/late48.png", ""));
  ASSERT_TRUE(dir_.Write("icons/T/64/apps/late64.png", ""));
  Theme("T",
        Index("", {"16/apps:16", "32/apps:32", "48/apps:48", "64/apps:64", "scalable/apps:32"}),
        {});
  // Only the new folder's own time tells of it here.
  Age(dir_.file("icons/T"), -100);
  {
    IconThemes themes(Search(), "T");
    EXPECT_EQ(Found(themes, "late48", 48), "icons/T/48/apps/late48.png");
    EXPECT_EQ(Found(themes, "late64", 64), "icons/T/64/apps/late64.png");
    EXPECT_EQ(Found(themes, "ghost16", 16), "icons/T/16/apps/ghost16.png");
  }
  // A change at the top of the theme folder (a folder moved in keeps its
  // old time) leaves nothing to the cache.
  Age(dir_.file("icons/T"), 0);
  {
    IconThemes themes(Search(), "T");
    EXPECT_EQ(Found(themes, "ghost16", 16), "");
    EXPECT_EQ(Found(themes, "real", 16), "icons/T/16/apps/real.png");
    EXPECT_EQ(Found(themes, "drawn", 32), "icons/T/scalable/apps/drawn.svg");
    EXPECT_EQ(Found(themes, "late", 32), "icons/T/32/apps/late.png");
  }
}

// Numbers no theme has are no folder of icons, and leave the size
// arithmetic of a lookup in range (Size times Scale once overflowed).
TEST(ThemeIndexTest, NumbersOutOfRangeAreNoFolder) {
  const platform::posix::ThemeIndex index = ParseThemeIndex(
      "[huge]\nSize=1999999916\nScale=2\n"
      "[scaled]\nSize=32\nScale=1999999916\n"
      "[negative]\nSize=-32\n"
      "[wide]\nSize=32\nType=Scalable\nMinSize=-2147483648\nMaxSize=2147483647\n"
      "[loose]\nSize=32\nThreshold=2147483647\nScale=x\n");
  ASSERT_EQ(index.directories.size(), 2u);
  const IconDirectory& loose = index.directories[0];
  const IconDirectory& wide = index.directories[1];
  EXPECT_EQ(loose.path, "loose");
  // Out of range, the default; not a number, the plain scale as always.
  EXPECT_EQ(std::tie(loose.threshold, loose.scale), std::make_tuple(2, 1));
  EXPECT_EQ(std::tie(wide.minSize, wide.maxSize), std::make_tuple(32, 32));
  for (const IconDirectory& dir : index.directories) {
    EXPECT_TRUE(DirectoryMatchesSize(dir, 32, 1));
    EXPECT_EQ(DirectorySizeDistance(dir, 48, 2), 64);
  }
}

TEST_F(ThemeCacheTest, ADamagedCacheIsPassedOver) {
  std::string otherVersion = bytes_;
  otherVersion[1] = 2;
  std::string outOfRange = bytes_;
  outOfRange[4] = '\x7F';
  // An icon record pointing past the end, found only when it is looked up.
  CacheWriter broken;
  broken.Add("real", "32/apps", IconCache::kPng);
  const std::string badRecord = broken.Bytes(2, "real");
  // A folder count far past the file's end.
  std::string manyFolders = bytes_;
  const std::size_t list = (std::size_t{static_cast<unsigned char>(bytes_[10])} << 8) |
                           static_cast<unsigned char>(bytes_[11]);
  for (std::size_t i = 0; i < 4; ++i) manyFolders[list + i] = '\xFF';
  for (const std::string& bytes :
       {bytes_.substr(0, 10), bytes_.substr(0, bytes_.size() - 8), otherVersion, outOfRange,
        badRecord, manyFolders, std::string()}) {
    WriteCache(bytes);
    IconThemes themes(Search(), "T");
    EXPECT_EQ(Found(themes, "ghost", 32), "");
    EXPECT_EQ(Found(themes, "real", 32), "icons/T/32/apps/real.png");
  }
}

}  // namespace
