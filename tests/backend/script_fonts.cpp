// SPDX-License-Identifier: MIT
#include "backend/script_fonts.h"

#include <cstdlib>

namespace backend_test {

namespace {

constexpr const char* kFaceFolders[] = {
    "/usr/share/fonts/truetype/noto",            // fonts-noto-core, fonts-noto-color-emoji
    "/usr/share/fonts/opentype/noto",            // fonts-noto-cjk
    "/usr/share/fonts/opentype/ipafont-gothic",  // fonts-ipafont-gothic
};

}  // namespace

ScriptFonts::ScriptFonts() : ScriptFonts(true) {}

ScriptFonts ScriptFonts::None() {
  return ScriptFonts(false);
}

ScriptFonts::ScriptFonts(bool withFaces) {
  std::string conf =
      "<?xml version=\"1.0\"?>\n<!DOCTYPE fontconfig SYSTEM \"fonts.dtd\">\n<fontconfig>\n";
  if (withFaces) {
    for (const char* folder : kFaceFolders) conf += std::string("<dir>") + folder + "</dir>\n";
  } else {
    conf += "<dir>" + folder_.file("none") + "</dir>\n";
    folder_.MakeFolder("none");
  }
  // The system's caches of those folders save a scan of every face; a
  // folder without one is scanned into a cache of ours.
  conf += "<cachedir>/var/cache/fontconfig</cachedir>\n<cachedir>" + folder_.file("cache") +
          "</cachedir>\n"
          "<alias><family>sans-serif</family><prefer><family>Noto Sans</family></prefer></alias>\n"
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
