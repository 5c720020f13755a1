// SPDX-License-Identifier: MIT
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
std::optional<std::string> OwnSkinsFolder(const std::string& appPath, const std::string& dataPath) {
  if (appPath == dataPath) return std::nullopt;
  std::string own = storage::SkinsFolderIn(appPath);
  if (!platform::FileExists(own)) return std::nullopt;
  return own;
}

}  // namespace

std::vector<std::string> Launcher::SkinFolders() const {
  std::vector<std::string> folders;
  if (auto own = OwnSkinsFolder(appPath_, dataPath_)) folders.push_back(std::move(*own));
  folders.push_back(storage::SkinsFolderIn(dataPath_));
  return folders;
}

std::string Launcher::SkinsFolderOf(const std::string& fileName) const {
  if (auto own = OwnSkinsFolder(appPath_, dataPath_);
      own && platform::FileExists(storage::SkinFilePath(*own, fileName)))
    return *own;
  return storage::SkinsFolderIn(dataPath_);
}

void Launcher::PreferAnExistingSkinName() {
  if (!settingsFileAsRead_ || settingsFileAsRead_->values.empty()) return;
  storage::RecordLayout::Value& stored = settingsFileAsRead_->values.front();
  if (stored.text != settings_.skinFileName || !stored.otherReading) return;
  auto exists = [this](const std::string& name) {
    return platform::FileExists(storage::SkinFilePath(SkinsFolderOf(name), name));
  };
  if (exists(settings_.skinFileName) || !exists(*stored.otherReading)) return;
  settings_.skinFileName = *stored.otherReading;
  // The same bytes, read the other way: written back as they were.
  stored.text = settings_.skinFileName;
}

void Launcher::ReadAndApplyStoredSkin() {
  if (settings_.skinFileName.empty()) return;
  PreferAnExistingSkinName();
  const std::string path =
      storage::SkinFilePath(SkinsFolderOf(settings_.skinFileName), settings_.skinFileName);
  if (!storage::ReadSkinFile(path, skin_.pendingSkin, os_.process.AnsiCodePageIs932()))
    std::fprintf(stderr, "mendle-launch: the skin file %s is missing or incomplete\n",
                 path.c_str());
  if (!skin_.pendingSkin.title.empty()) ApplySkin();
}

void Launcher::LoadSkinImages() {
  const std::string folder = SkinsFolderOf(settings_.skinFileName);
  const storage::SkinRecord& record = skin_.pendingSkin;
  // Each picture is loaded before its window is made, as the windows come
  // up in this order at start-up.
  const auto moji = storage::LoadSkinPicture(os_.pictures, folder, record, SkinPart::Mascot);
  MessageWindow().SetMascot(moji);
  const auto banner = storage::LoadSkinPicture(os_.pictures, folder, record, SkinPart::Banner);
  MessageWindow().SetBanner(banner);
  auto anime = storage::LoadSkinPicture(os_.pictures, folder, record, SkinPart::LogoStrip);
  if (form1_) form1_->SetLogoStrip(std::move(anime));
  const auto menuStrip =
      storage::LoadSkinPicture(os_.pictures, folder, record, SkinPart::MenuStrip);
  MenuWindow().SetMenuStrip(menuStrip);
}

void Launcher::ApplySkin() {
  LoadSkinImages();
  skin_.activeSkinTitle = skin_.pendingSkin.title;
  MessageWindow().ShowBanner();
  MessageWindow().ShowTitle();
}

void Launcher::ApplySkinFromChooser(const std::string& fileName) {
  if (skin_.pendingSkin.title.empty()) return;
  // ＯＫ with no file clicked keeps the skin in use: an empty name would
  // drop it at the next start.
  if (!fileName.empty()) settings_.skinFileName = fileName;
  LoadSkinImages();
  skin_.activeSkinTitle = skin_.pendingSkin.title;
  MessageWindow().ShowMascotAlone();
  // Nothing else would make the window paint soon: the user would see the
  // old picture until something covers and uncovers it.
  MessageWindow().RefreshPicture();
}

}  // namespace app
