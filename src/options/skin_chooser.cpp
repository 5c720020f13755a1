#include "options/skin_chooser.h"

#include <algorithm>
#include <optional>
#include <vector>

#include "options/dialog_options.h"
#include "options/options_host.h"
#include "platform/files.h"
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
  window = os.windows.CreateWindow(DialogOptions(os.screen, "スキン選択フォーム",
                                                 platform::WindowFrame::ToolWindow, false,
                                                 kChooserWidth, kChooserHeight));
  window->onCloseRequest = [this] { Close(); };

  controls = window->CreateControls();
  File1 = controls->CreateFileList();
  File1->SetBounds(120, 120, 1935, 2250);
  imgmoji = controls->CreateImageBox();
  imgmoji->SetBounds(kPreviewLeft, kPreviewTop, 855, 855);
  lbltitle = controls->CreateLabel();
  lbltitle->SetBounds(3120, 120, 1695, 735);
  Text1 = controls->CreateTextBox();
  Text1->SetBounds(2160, 1080, 2535, 1215);
  cmdexit = controls->CreateButton();
  cmdexit->SetBounds(120, 2640, 1335, 375);
  cmdexit->SetText("ＥＸＩＴ");
  cmds = controls->CreateButton();
  cmds->SetBounds(2280, 2640, 1335, 375);
  cmds->SetText("更新する");
  cmdok = controls->CreateButton();
  cmdok->SetBounds(3600, 2640, 1335, 375);
  cmdok->SetText("ＯＫ");

  File1->onClick = [this] { File1Click(); };
  File1->onDoubleClick = [this] { File1DblClick(); };
  cmdexit->onClick = [this] { Close(); };
  cmds->onClick = [this] { cmdsClick(); };
  cmdok->onClick = [this] { cmdokClick(); };

  // The load step: the folder as it is now, nothing selected, no preview.
  const std::vector<std::string> folders = host_.SkinFolders();
  File1->SetFolders(folders, "*.skin");
  imgmoji->SetPicture(std::nullopt);
  Text1->SetText("");
  if (std::none_of(folders.begin(), folders.end(), FolderExists))
    lbltitle->SetText(kNoSkinsFolder);
  else if (File1->Count() == 0)
    lbltitle->SetText(kNoSkinFiles);
  else
    lbltitle->SetText(kChooserPrompt);
}

void SkinChooser::Close() {
  // Nothing of this object may be touched after the call.
  host_.CloseSkinChooser();
}

void SkinChooser::Open() {
  window->Show();
  window->TakeFocus();
}

void SkinChooser::OpenAt(int left, int top) {
  window->Move(left, top);
  Open();
}

std::string SkinChooser::SelectedFile() const {
  const int row = File1->ListIndex();
  return row >= 0 ? File1->Item(row) : std::string();
}

void SkinChooser::File1Click() {
  const int row = File1->ListIndex();
  if (row < 0) return;
  SkinRecord& skin = host_.PendingSkin();
  const std::string name = File1->Item(row);
  const std::string folder = host_.SkinsFolderOf(name);
  if (storage::ReadSkinFile(storage::SkinFilePath(folder, name), skin)) {
    lbltitle->SetText(skin.title);
    if (auto mascot = os_.pictures.LoadPicture(storage::SkinImagePath(folder, skin, skin.moji));
        mascot && mascot->Width() > 0 && mascot->Height() > 0) {
      imgmoji->SetPicture(CroppedToWindow(*mascot));
      ShowSkinInfo(skin);
      return;
    }
  }
  lbltitle->SetText(kSkinFileError);
  imgmoji->SetPicture(std::nullopt);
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
  Text1->SetText("");
  Text1->SetText(SkinInfoText(skin));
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
