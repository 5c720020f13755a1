// SPDX-License-Identifier: MIT
#include "storage/skins.h"

#include <algorithm>
#include <cstdio>

#include "platform/files.h"

namespace storage {

namespace {

constexpr const char* kSkinsFolderName = "skins";

// Skin files name folders the Windows way.
std::string WithPlatformSeparators(std::string path) {
  std::replace(path.begin(), path.end(), '\\', platform::kPathSeparator);
  return path;
}

}  // namespace

std::string SkinsFolderIn(const std::string& folder) {
  return platform::JoinPath(folder, kSkinsFolderName);
}

std::string SkinFilePath(const std::string& skinsFolder, const std::string& fileName) {
  return skinsFolder + platform::kPathSeparator + WithPlatformSeparators(fileName);
}

std::string SkinImagePath(const std::string& skinsFolder, const SkinRecord& skin,
                          const std::string& field) {
  return skinsFolder + platform::kPathSeparator + WithPlatformSeparators(skin.skinpath + field);
}

std::optional<platform::Surface> LoadSkinPicture(platform::Pictures& pictures,
                                                 const std::string& skinsFolder,
                                                 const SkinRecord& skin, SkinPart part) {
  const char* name = "";
  const std::string* field = nullptr;
  switch (part) {
    case SkinPart::Mascot:
      name = "moji";
      field = &skin.moji;
      break;
    case SkinPart::Banner:
      name = "banner";
      field = &skin.banner;
      break;
    case SkinPart::LogoStrip:
      name = "anime";
      field = &skin.anime;
      break;
    case SkinPart::MenuStrip:
      name = "menu";
      field = &skin.menu;
      break;
  }
  const std::string path = SkinImagePath(skinsFolder, skin, *field);
  auto picture = pictures.LoadPicture(path);
  if (!picture || picture->Width() <= 0 || picture->Height() <= 0) {
    std::fprintf(stderr, "mendle-launch: could not load the skin's %s picture %s\n", name,
                 path.c_str());
    return std::nullopt;
  }
  return picture;
}

}  // namespace storage
