#include "storage/skins.h"

#include <algorithm>
#include <cstdio>
#include <optional>

#include "app/launcher.h"
#include "bar/form1.h"
#include "menu/frmpopup.h"
#include "message/frmmsg.h"
#include "message/message_ops.h"
#include "pictures/builtin_pictures.h"
#include "platform/files.h"
#include "storage/frmoption.h"
#include "storage/skin_file.h"

namespace storage {

namespace {

constexpr const char* kSkinsFolderName = "skins";

// Skin files name folders the Windows way.
std::string WithPlatformSeparators(std::string path) {
  std::replace(path.begin(), path.end(), '\\', platform::kPathSeparator);
  return path;
}

// The picture of one field, or nothing (said on standard error: the user
// sees the built-in picture instead).
std::optional<platform::Surface> LoadSkinPicture(app::Launcher& app, const char* part,
                                                 const std::string& field) {
  const std::string path = SkinImagePath(app, app.skin.pendingSkin, field);
  auto picture = app.os.pictures.LoadPicture(path);
  if (!picture || picture->Width() <= 0 || picture->Height() <= 0) {
    std::fprintf(stderr, "mendle-launch: could not load the skin's %s picture %s\n", part,
                 path.c_str());
    return std::nullopt;
  }
  return picture;
}

// A picture area of fixed size shows the top-left part of a larger
// picture, and white around a smaller one: the areas are AND-copied onto
// white, where white leaves the surface as it is.
void PutInto(platform::Surface& area, const platform::Surface& picture) {
  platform::BitBlt(area, 0, 0, area.Width(), area.Height(), nullptr, 0, 0,
                   platform::RasterOp::FillWhite);
  platform::BitBlt(area, 0, 0, area.Width(), area.Height(), &picture, 0, 0,
                   platform::RasterOp::Copy);
}

}  // namespace

namespace {

// The skins the user keeps beside settings held apart from the program
// (an installed or read-only copy), or nothing.
std::optional<std::string> OwnSkinsFolder(const app::Launcher& app) {
  if (app.settingsFolder == app.dataFolder) return std::nullopt;
  std::string own = app.AppFile(kSkinsFolderName);
  if (!platform::FileExists(own)) return std::nullopt;
  return own;
}

// A file under the skins: the user's own first, then the shipped ones.
std::string InSkins(const app::Launcher& app, const std::string& relative) {
  const std::string name = WithPlatformSeparators(relative);
  if (auto own = OwnSkinsFolder(app)) {
    std::string path = *own + platform::kPathSeparator + name;
    if (platform::FileExists(path)) return path;
  }
  return app.DataFile(kSkinsFolderName) + platform::kPathSeparator + name;
}

}  // namespace

std::string SkinsFolder(const app::Launcher& app) {
  if (auto own = OwnSkinsFolder(app)) return *own;
  return app.DataFile(kSkinsFolderName);
}

std::string SkinFilePath(const app::Launcher& app, const std::string& fileName) {
  return InSkins(app, fileName);
}

std::string SkinImagePath(const app::Launcher& app, const SkinRecord& skin,
                          const std::string& field) {
  return InSkins(app, skin.skinpath + field);
}

void ReadAndApplyStoredSkin(app::Launcher& app) {
  if (app.settings.skinFileName.empty()) return;
  const std::string path = SkinFilePath(app, app.settings.skinFileName);
  if (!ReadSkinFile(path, app.skin.pendingSkin))
    std::fprintf(stderr, "mendle-launch: the skin file %s is missing or incomplete\n",
                 path.c_str());
  if (!app.skin.pendingSkin.title.empty()) ApplySkin(app);
}

void LoadSkinImages(app::Launcher& app) {
  const SkinRecord& skin = app.skin.pendingSkin;

  auto moji = LoadSkinPicture(app, "moji", skin.moji);
  PutInto(app.MessageWindow().moji, moji ? *moji : assets::BuiltinMascot());

  auto banner = LoadSkinPicture(app, "banner", skin.banner);
  PutInto(app.MessageWindow().srcpic, banner ? *banner : assets::BuiltinBanner());

  // The logo strip takes the size of its picture.
  auto anime = LoadSkinPicture(app, "anime", skin.anime);
  if (app.form1) app.form1->Picani = anime ? std::move(*anime) : assets::BuiltinLogoStrip();

  auto menuStrip = LoadSkinPicture(app, "menu", skin.menu);
  menu::frmpopup& popup = app.MenuWindow();
  PutInto(popup.pictate, menuStrip ? *menuStrip : assets::BuiltinMenuStrip());
  popup.pictateView->Refresh();
}

void ApplySkin(app::Launcher& app) {
  LoadSkinImages(app);
  app.skin.activeSkinTitle = app.skin.pendingSkin.title;
  message::ShowBanner(app);
  message::ShowTitle(app);
}

void ApplySkinFromChooser(app::Launcher& app) {
  if (app.skin.pendingSkin.title.empty()) return;
  std::string chosen;
  if (app.option) {
    const platform::FileList& list = *app.option->File1;
    if (list.ListIndex() >= 0) chosen = list.Item(list.ListIndex());
  }
  // ＯＫ with no file clicked keeps the skin in use: an empty name would
  // drop it at the next start.
  if (!chosen.empty()) app.settings.skinFileName = chosen;
  LoadSkinImages(app);
  app.skin.activeSkinTitle = app.skin.pendingSkin.title;
  // The collapsed look, whatever width the window has now; it shows at the
  // window's next paint.
  message::frmmsg& m = *app.msg;
  m.Picture1.Cls();
  platform::BitBlt(m.Picture1, 0, 0, m.moji.Width(), m.moji.Height(), &m.moji, 0, 0,
                   platform::RasterOp::And);
}

std::string SkinInfoText(const SkinRecord& skin) {
  const struct {
    const char* key;
    const std::string* value;
  } lines[] = {{"title", &skin.title},   {"skinpath", &skin.skinpath}, {"moji", &skin.moji},
               {"banner", &skin.banner}, {"anime", &skin.anime},       {"menu", &skin.menu}};
  std::string text;
  for (const auto& line : lines) {
    std::string key = line.key;
    key.resize(10, ' ');
    text += key + *line.value + "\r\n";
  }
  text += std::string(10, ' ') + "\r\n";
  return text;
}

void ShowSkinInfo(app::Launcher& app) {
  if (!app.option) return;
  app.option->Text1->SetText("");
  app.option->Text1->SetText(SkinInfoText(app.skin.pendingSkin));
}

}  // namespace storage
