// SPDX-License-Identifier: MIT
#include "options/skin_chooser.h"

#include <algorithm>
#include <optional>
#include <vector>

#include "options/dialog_options.h"
#include "options/options_host.h"
#include "platform/files.h"
#include "platform/translation.h"
#include "storage/skin_file.h"
#include "storage/skins.h"

namespace options {

using storage::kSkinFileError;
using storage::SkinRecord;

namespace {

constexpr int kTwips = platform::kTwipsPerPixel;

// imgmoji's place; the preview never needs more than the window shows
// right and below of it.
constexpr int kPreviewLeft = 2160;
constexpr int kPreviewTop = 120;
constexpr int kPreviewMaxWidth = (kChooserWidth - kPreviewLeft) / kTwips;
constexpr int kPreviewMaxHeight = (kChooserHeight - kPreviewTop) / kTwips;

bool FolderExists(const std::string& path) {
  return platform::FileExists(path + platform::kPathSeparator + ".");
}

// Only what the window can show of a very large mascot is handed on.
platform::Surface CroppedToWindow(const platform::Surface& picture) {
  if (picture.Width() <= kPreviewMaxWidth && picture.Height() <= kPreviewMaxHeight) return picture;
  platform::Surface part(std::min(picture.Width(), kPreviewMaxWidth),
                         std::min(picture.Height(), kPreviewMaxHeight), platform::kWhite);
  platform::BitBlt(part, 0, 0, part.Width(), part.Height(), &picture, 0, 0,
                   platform::RasterOp::Copy);
  return part;
}

}  // namespace

SkinChooser::SkinChooser(platform::Platform& os, OptionsHost& host) : os_(os), host_(host) {
  window_ = os.windows.CreateWindow(DialogOptions(os.screen, platform::Tr("スキン選択フォーム"),
                                                  platform::WindowFrame::ToolWindow, false,
                                                  kChooserWidth, kChooserHeight));
  window_->onCloseRequest = [this] { Close(); };

  controls_ = window_->CreateControls();
  File1_ = controls_->CreateFileList();
  File1_->SetBounds(120, 120, 1935, 2250);
  imgmoji_ = controls_->CreateImageBox();
  imgmoji_->SetBounds(kPreviewLeft, kPreviewTop, 855, 855);
  lbltitle_ = controls_->CreateLabel();
  lbltitle_->SetBounds(3120, 120, 1695, 735);
  Text1_ = controls_->CreateTextBox();
  Text1_->SetBounds(2160, 1080, 2535, 1215);
  cmdexit_ = controls_->CreateButton();
  cmdexit_->SetBounds(120, 2640, 1335, 375);
  cmdexit_->SetText(platform::Tr("ＥＸＩＴ"));
  cmds_ = controls_->CreateButton();
  cmds_->SetBounds(2280, 2640, 1335, 375);
  cmds_->SetText(platform::Tr("更新する"));
  cmdok_ = controls_->CreateButton();
  cmdok_->SetBounds(3600, 2640, 1335, 375);
  cmdok_->SetText(platform::Tr("ＯＫ"));

  File1_->onClick = [this] { File1Click(); };
  File1_->onDoubleClick = [this] { File1DblClick(); };
  cmdexit_->onClick = [this] { Close(); };
  cmds_->onClick = [this] { cmdsClick(); };
  cmdok_->onClick = [this] { cmdokClick(); };

  // The load step: the folder as it is now, nothing selected, no preview.
  const std::vector<std::string> folders = host_.SkinFolders();
  File1_->SetFolders(folders, "*.skin");
  imgmoji_->SetPicture(std::nullopt);
  Text1_->SetText("");
  if (std::none_of(folders.begin(), folders.end(), FolderExists))
    lbltitle_->SetText(platform::Tr(kNoSkinsFolder));
  else if (File1_->Count() == 0)
    lbltitle_->SetText(platform::Tr(kNoSkinFiles));
  else
    lbltitle_->SetText(platform::Tr(kChooserPrompt));
}

void SkinChooser::Close() {
  // Nothing of this object may be touched after the call.
  host_.CloseSkinChooser();
}

void SkinChooser::Open() {
  window_->Show();
  window_->TakeFocus();
}

void SkinChooser::OpenAt(int left, int top) {
  window_->Move(left, top);
  Open();
}

std::string SkinChooser::SelectedFile() const {
  const int row = File1_->ListIndex();
  return row >= 0 ? File1_->Item(row) : std::string();
}

void SkinChooser::File1Click() {
  const int row = File1_->ListIndex();
  if (row < 0) return;
  SkinRecord& skin = host_.PendingSkin();
  const std::string name = File1_->Item(row);
  const std::string folder = host_.SkinsFolderOf(name);
  if (storage::ReadSkinFile(storage::SkinFilePath(folder, name), skin,
                            os_.process.AnsiCodePageIs932())) {
    lbltitle_->SetText(skin.title);
    if (auto mascot = os_.pictures.LoadPicture(storage::SkinImagePath(folder, skin, skin.moji));
        mascot && mascot->Width() > 0 && mascot->Height() > 0) {
      imgmoji_->SetPicture(CroppedToWindow(*mascot));
      ShowSkinInfo(skin);
      return;
    }
  }
  lbltitle_->SetText(platform::Tr(kSkinFileError));
  imgmoji_->SetPicture(std::nullopt);
}

void SkinChooser::File1DblClick() {
  File1Click();
  Apply();
}

void SkinChooser::cmdsClick() {
  Apply();
}

void SkinChooser::cmdokClick() {
  Apply();
  Close();
}

void SkinChooser::Apply() {
  host_.ApplySkinFromChooser(SelectedFile());
}

void SkinChooser::ShowSkinInfo(const SkinRecord& skin) {
  Text1_->SetText("");
  Text1_->SetText(SkinInfoText(skin));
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

}  // namespace options
