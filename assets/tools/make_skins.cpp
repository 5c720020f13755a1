// SPDX-License-Identifier: MIT
// Writes the skins we ship into the folder named on the command line: for
// each skin its ".skin" file and its four pictures. The output is the same
// on every run, so the committed copy under assets/skins/ can be checked
// against it.

#include <cstdio>
#include <filesystem>
#include <string>
#include <system_error>

#include "pictures/builtin_pictures.h"
#include "platform/files.h"
#include "platform/pictures.h"

namespace {

struct ShippedSkin {
  const char* fileName;  // the ".skin" file in the skins folder
  const char* title;
  const char* skinpath;  // "" or a subfolder ending in the separator
  const char* prefix;    // put before each picture's name
  assets::Theme (*theme)();
};

// One skin keeps its pictures beside the skin files, the other in a folder
// of its own, so both ways of laying out a skin ship.
constexpr ShippedSkin kSkins[] = {
    {"sakura.skin", "さくら", "", "sakura_", assets::SakuraTheme},
    {"yozora.skin", "よぞら", "yozora/", "", assets::YozoraTheme},
};

// Six text values, one a line, in double quotes, every line ended by CR LF.
std::string SkinFileText(const std::string& title, const std::string& skinpath,
                         const std::string& moji, const std::string& banner,
                         const std::string& anime, const std::string& menu) {
  std::string text;
  for (const std::string* value : {&title, &skinpath, &moji, &banner, &anime, &menu}) {
    text += '"' + *value + "\"\r\n";
  }
  return text;
}

bool WriteSkin(const std::string& skinsFolder, const ShippedSkin& skin) {
  const assets::Theme theme = skin.theme();
  const std::string prefix = skin.prefix;
  const std::string moji = prefix + "moji.bmp";
  const std::string banner = prefix + "banner.bmp";
  const std::string anime = prefix + "anime.bmp";
  const std::string menu = prefix + "menu.bmp";

  const std::string pictureFolder = skinsFolder + "/" + skin.skinpath;
  std::error_code error;
  std::filesystem::create_directories(pictureFolder, error);
  if (error) {
    std::fprintf(stderr, "make_skins: cannot create %s: %s\n", pictureFolder.c_str(),
                 error.message().c_str());
    return false;
  }

  const struct {
    const std::string& name;
    platform::Surface picture;
  } pictures[] = {
      {moji, assets::DrawMascot(theme)},
      {banner, assets::DrawBanner(theme)},
      {anime, assets::DrawLogoStrip(theme)},
      {menu, assets::DrawMenuStrip(theme)},
  };
  for (const auto& p : pictures) {
    // The skinpath is joined to the picture's name as it stands, exactly as
    // the launcher joins them when it loads the skin.
    const std::string path = skinsFolder + "/" + skin.skinpath + p.name;
    if (!platform::SavePicture(p.picture, path)) {
      std::fprintf(stderr, "make_skins: cannot write %s\n", path.c_str());
      return false;
    }
  }

  const std::string skinFile = skinsFolder + "/" + skin.fileName;
  if (!platform::WriteFileAtomically(
          skinFile, SkinFileText(skin.title, skin.skinpath, moji, banner, anime, menu))) {
    std::fprintf(stderr, "make_skins: cannot write %s\n", skinFile.c_str());
    return false;
  }
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2 || argv[1][0] == '\0') {
    std::fprintf(stderr, "usage: make_skins SKINS_FOLDER\n");
    return 2;
  }
  const std::string folder = argv[1];
  for (const ShippedSkin& skin : kSkins) {
    if (!WriteSkin(folder, skin)) return 1;
  }
  return 0;
}
