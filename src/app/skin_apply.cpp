// The skin in use: read at start-up or chosen in the chooser, then handed to
// the windows that show its pictures, each through its own operation.
#include <cstdio>
#include <optional>

#include "app/launcher.h"
#include "bar/form1.h"
#include "menu/frmpopup.h"
#include "message/frmmsg.h"
#include "message/message_ops.h"
#include "storage/skin_file.h"
#include "storage/skins.h"

namespace app {

using storage::SkinPart;

std::string Launcher::SkinsFolder() const {
  return storage::SkinsFolderIn(dataPath);
}

void Launcher::ReadAndApplyStoredSkin() {
  if (settings.skinFileName.empty()) return;
  const std::string path = storage::SkinFilePath(SkinsFolder(), settings.skinFileName);
  if (!storage::ReadSkinFile(path, skin.pendingSkin))
    std::fprintf(stderr, "mendle-launch: the skin file %s is missing or incomplete\n",
                 path.c_str());
  if (!skin.pendingSkin.title.empty()) ApplySkin();
}

void Launcher::LoadSkinImages() {
  const std::string folder = SkinsFolder();
  const storage::SkinRecord& record = skin.pendingSkin;
  // Each picture is loaded before its window is made, as the windows come
  // up in this order at start-up.
  const auto moji = storage::LoadSkinPicture(os.pictures, folder, record, SkinPart::Mascot);
  MessageWindow().SetMascot(moji);
  const auto banner = storage::LoadSkinPicture(os.pictures, folder, record, SkinPart::Banner);
  MessageWindow().SetBanner(banner);
  auto anime = storage::LoadSkinPicture(os.pictures, folder, record, SkinPart::LogoStrip);
  if (form1) form1->SetLogoStrip(std::move(anime));
  const auto menuStrip = storage::LoadSkinPicture(os.pictures, folder, record, SkinPart::MenuStrip);
  MenuWindow().SetMenuStrip(menuStrip);
}

void Launcher::ApplySkin() {
  LoadSkinImages();
  skin.activeSkinTitle = skin.pendingSkin.title;
  message::ShowBanner(*this);
  message::ShowTitle(*this);
}

void Launcher::ApplySkinFromChooser(const std::string& fileName) {
  if (skin.pendingSkin.title.empty()) return;
  settings.skinFileName = fileName;
  LoadSkinImages();
  skin.activeSkinTitle = skin.pendingSkin.title;
  MessageWindow().ShowMascotAlone();
}

}  // namespace app
