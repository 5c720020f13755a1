// SPDX-License-Identifier: MIT
#include "backend/script_fonts.h"

#include <cstdlib>
#include <filesystem>
#include <system_error>

namespace backend_test {

namespace {

constexpr const char* kFaceFolders[] = {
    "/usr/share/fonts/truetype/noto",            // fonts-noto-core, fonts-noto-color-emoji
    "/usr/share/fonts/opentype/noto",            // fonts-noto-cjk
    "/usr/share/fonts/opentype/ipafont-gothic",  // fonts-ipafont-gothic
};

}  // namespace

ScriptFonts::ScriptFonts() : ScriptFonts(std::vector<std::string>{}) {}

ScriptFonts::ScriptFonts(const std::vector<std::string>& faceFiles) {
  std::string conf =
      "<?xml version=\"1.0\"?>\n<!DOCTYPE fontconfig SYSTEM \"fonts.dtd\">\n<fontconfig>\n";
  if (faceFiles.empty()) {
    for (const char* folder : kFaceFolders) conf += std::string("<dir>") + folder + "</dir>\n";
  } else {
    folder_.MakeFolder("faces");
    for (const std::string& file : faceFiles) {
      const std::filesystem::path from(file);
      std::error_code error;
      std::filesystem::create_symlink(from, folder_.file("faces/" + from.filename().string()),
                                      error);
    }
    conf += "<dir>" + folder_.file("faces") + "</dir>\n";
  }
  // The system's caches of those folders save a scan of every face; a
  // folder without one is scanned into a cache of ours.
  conf += "<cachedir>/var/cache/fontconfig</cachedir>\n<cachedir>" + folder_.file("cache") +
          "</cachedir>\n"
          "<alias><family>sans-serif</family><prefer><family>Noto Sans</family></prefer></alias>\n"
          "<alias><family>Sans Serif</family><prefer><family>Noto Sans</family></prefer></alias>\n"
          "</fontconfig>\n";
  folder_.Write("fonts.conf", conf);
  if (const char* was = std::getenv("FONTCONFIG_FILE")) {
    hadBefore_ = true;
    before_ = was;
  }
  ::setenv("FONTCONFIG_FILE", folder_.file("fonts.conf").c_str(), 1);
}

ScriptFonts::~ScriptFonts() {
  if (hadBefore_) {
    ::setenv("FONTCONFIG_FILE", before_.c_str(), 1);
  } else {
    ::unsetenv("FONTCONFIG_FILE");
  }
}

}  // namespace backend_test
