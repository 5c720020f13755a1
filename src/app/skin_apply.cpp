// The skin in use: read at start-up or chosen in the chooser, then handed to
// the windows that show its pictures, each through its own operation.
#include <cstdio>
#include <optional>
#include <utility>
#include <vector>

#include "app/launcher.h"
#include "bar/bar.h"
#include "menu/menu_window.h"
#include "message/message_window.h"
#include "platform/files.h"
#include "storage/skin_file.h"
#include "storage/skins.h"

namespace app {

using storage::SkinPart;

namespace {

// The user's own skins, kept beside settings that live apart from the
// program (an installed or read-only copy), when there are any.
std::optional<std::string> OwnSkinsFolder(const Launcher& app) {
  if (app.appPath == app.dataPath) return std::nullopt;
  std::string own = storage::SkinsFolderIn(app.appPath);
  if (!platform::FileExists(own)) return std::nullopt;
  return own;
}

}  // namespace

std::vector<std::string> Launcher::SkinFolders() const {
  std::vector<std::string> folders;
  if (auto own = OwnSkinsFolder(*this)) folders.push_back(std::move(*own));
  folders.push_back(storage::SkinsFolderIn(dataPath));
  return folders;
}

std::string Launcher::SkinsFolderOf(const std::string& fileName) const {
  if (auto own = OwnSkinsFolder(*this);
      own && platform::FileExists(storage::SkinFilePath(*own, fileName)))
    return *own;
  return storage::SkinsFolderIn(dataPath);
}

void Launcher::PreferAnExistingSkinName() {
  if (!settingsFileAsRead || settingsFileAsRead->values.empty()) return;
  storage::RecordLayout::Value& stored = settingsFileAsRead->values.front();
  if (stored.text != settings.skinFileName || !stored.otherReading) return;
  auto exists = [this](const std::string& name) {
    return platform::FileExists(storage::SkinFilePath(SkinsFolderOf(name), name));
  };
  if (exists(settings.skinFileName) || !exists(*stored.otherReading)) return;
  settings.skinFileName = *stored.otherReading;
  // The same bytes, read the other way: written back as they were.
  stored.text = settings.skinFileName;
}

void Launcher::ReadAndApplyStoredSkin() {
  if (settings.skinFileName.empty()) return;
  PreferAnExistingSkinName();
  const std::string path =
      storage::SkinFilePath(SkinsFolderOf(settings.skinFileName), settings.skinFileName);
  if (!storage::ReadSkinFile(path, skin.pendingSkin))
    std::fprintf(stderr, "mendle-launch: the skin file %s is missing or incomplete\n",
                 path.c_str());
  if (!skin.pendingSkin.title.empty()) ApplySkin();
}

void Launcher::LoadSkinImages() {
  const std::string folder = SkinsFolderOf(settings.skinFileName);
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
  MessageWindow().ShowBanner();
  MessageWindow().ShowTitle();
}

void Launcher::ApplySkinFromChooser(const std::string& fileName) {
  if (skin.pendingSkin.title.empty()) return;
  // ＯＫ with no file clicked keeps the skin in use: an empty name would
  // drop it at the next start.
  if (!fileName.empty()) settings.skinFileName = fileName;
  LoadSkinImages();
  skin.activeSkinTitle = skin.pendingSkin.title;
  MessageWindow().ShowMascotAlone();
  // Nothing else would make the window paint soon: the user would see the
  // old picture until something covers and uncovers it.
  MessageWindow().Picture1View->Refresh();
}

}  // namespace app
