// SPDX-License-Identifier: MIT
// Finding the installed faces that cover Japanese through fontconfig, on
// private configurations that list chosen font folders only.
#include <fontconfig/fontconfig.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "fake/temp_dir.h"
#include "platform/qt/qt_fonts.h"

namespace {

namespace fs = std::filesystem;
using platform::qt::FindJapaneseFaces;

// The file of an installed face of this machine, by family.
std::optional<std::string> InstalledFile(const std::string& family) {
  // FcFontList matches the family itself and substitutes no nearest face, so an empty set means
  // the family is not installed. The null configuration stands for the current one of this
  // machine.
  FcPattern* pattern = FcPatternCreate();
  FcPatternAddString(pattern, FC_FAMILY, reinterpret_cast<const FcChar8*>(family.c_str()));
  FcObjectSet* objects = FcObjectSetBuild(FC_FILE, nullptr);
  FcFontSet* fonts = FcFontList(nullptr, pattern, objects);
  std::optional<std::string> file;
  FcChar8* path = nullptr;
  if (fonts && fonts->nfont > 0 &&
      FcPatternGetString(fonts->fonts[0], FC_FILE, 0, &path) == FcResultMatch)
    file = reinterpret_cast<const char*>(path);
  // The path points into the font set, so it had to be copied into the string before the set is
  // destroyed.
  if (fonts) FcFontSetDestroy(fonts);
  FcObjectSetDestroy(objects);
  FcPatternDestroy(pattern);
  return file;
}

// Builds a private fontconfig world for each call of Find, so the faces installed on the machine
// cannot change the result.
struct FontFolder {
  // Font files copied in, each under a new name; a family given renames it
  // as the scan reads it, which makes a face no list of ours knows.
  struct Entry {
    std::string file;
    std::string renamedFamily;
  };

  std::vector<std::string> Find(const std::vector<Entry>& entries) {
    // The counter gives every call a folder and a configuration file of its own: fonts and renames
    // of an earlier case stay out of the next one. Only the cache folder is shared.
    const fs::path fonts = fs::path(dir.path()) / ("fonts" + std::to_string(++made));
    fs::create_directories(fonts);
    std::string edits;
    int n = 0;
    for (const Entry& e : entries) {
      // Numbered names keep two entries apart even when they copy the same file.
      const fs::path copy =
          fonts / ("face" + std::to_string(++n) + fs::path(e.file).extension().string());
      fs::copy_file(e.file, copy);
      // The rule applies while fontconfig scans the fonts and is tied to the path of this copy, so
      // the same file can appear under another family elsewhere. The glyphs stay those of the
      // copied face.
      if (!e.renamedFamily.empty())
        edits += "<match target=\"scan\"><test name=\"file\"><string>" + copy.string() +
                 "</string></test><edit name=\"family\" mode=\"assign_replace\"><string>" +
                 e.renamedFamily + "</string></edit></match>\n";
    }
    const fs::path conf = fs::path(dir.path()) / ("fonts" + std::to_string(made) + ".conf");
    std::ofstream(conf) << "<?xml version=\"1.0\"?>\n<!DOCTYPE fontconfig SYSTEM \"fonts.dtd\">\n"
                        << "<fontconfig>\n<dir>" << fonts.string() << "</dir>\n<cachedir>"
                        << (fs::path(dir.path()) / "cache").string() << "</cachedir>\n"
                        << edits << "</fontconfig>\n";
    FcConfig* config = FcConfigCreate();
    EXPECT_TRUE(
        FcConfigParseAndLoad(config, reinterpret_cast<const FcChar8*>(conf.c_str()), FcTrue));
    // The scan happens here, renames included, so it must come after the configuration is loaded
    // and before the faces are looked up.
    EXPECT_TRUE(FcConfigBuildFonts(config));
    std::vector<std::string> faces = FindJapaneseFaces(config);
    FcConfigDestroy(config);
    return faces;
  }

  fake::TempDir dir;
  int made = 0;
};

TEST(JapaneseFaces, TheClosestInstalledFaceComesFirstAndAnyFaceWithTheGlyphsCounts) {
  const auto gothic = InstalledFile("IPAGothic");    // fixed pitch
  const auto pgothic = InstalledFile("IPAPGothic");  // proportional
  const auto latin = InstalledFile("DejaVu Sans");
  // Both gothics are needed by the table. The Latin face is optional and only adds its row further
  // down.
  if (!gothic || !pgothic) GTEST_SKIP() << "the IPA gothic faces are not installed here";
  FontFolder folder;
  struct Case {
    const char* what;
    std::vector<FontFolder::Entry> fonts;
    std::vector<std::string> expected;
  };
  // The order in each expected list matters. The Kiri families are IPA files under invented names:
  // they do cover Japanese, so they must be found, but only their names are left to rank them by.
  std::vector<Case> cases = {
      {"no font at all", {}, {}},
      {"only the fixed gothic", {{*gothic, ""}}, {"IPAGothic"}},
      {"the proportional gothic is nearer the dialog face",
       {{*gothic, ""}, {*pgothic, ""}},
       {"IPAPGothic", "IPAGothic"}},
      {"faces nobody listed: gothic before mincho",
       {{*gothic, "Kiri Mincho"}, {*pgothic, "Kiri PGothic"}},
       {"Kiri PGothic", "Kiri Mincho"}},
      {"known before unknown",
       {{*gothic, "Kiri Gothic"}, {*pgothic, ""}},
       {"IPAPGothic", "Kiri Gothic"}},
  };
  if (latin) cases.push_back({"a face without Japanese", {{*latin, ""}}, {}});
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const std::vector<std::string> faces = folder.Find(c.fonts);
    EXPECT_EQ(faces, c.expected);
    // The warning must be empty exactly when the case expects at least one face.
    EXPECT_EQ(platform::qt::MissingJapaneseFontWarning(faces).empty(), !c.expected.empty());
  }
}

}  // namespace
