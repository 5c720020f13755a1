#include "options/settings_window.h"

#include <algorithm>
#include <iterator>

#include "options/dialog_options.h"
#include "options/options_host.h"
#include "pictures/builtin_pictures.h"
#include "storage/settings.h"

namespace options {

using storage::kDefaultSpeed;
using storage::kOfferedSpeeds;

namespace {

constexpr bool RowsOfferTheSpeeds() {
  for (std::size_t i = 0; i < kSpeedRows.size(); ++i)
    if (kSpeedRows[i].speed != kOfferedSpeeds[i]) return false;
  return kSpeedRows.size() == kOfferedSpeeds.size();
}
static_assert(RowsOfferTheSpeeds(), "the speed list offers exactly the speeds a read keeps");

}  // namespace

std::string AboutText() {
  static constexpr const char* kLines[] = {
      "めんどるラdaze、らろー",
      "バージョン0.02b 1007     ",
      "製作：Mendle Launch の開発チーム",
      "",
      "最新版とスキンはウェブページで配布しています。",
      "公式ページ  https://mendle.example.org/",
      "スキン置き場  https://skins.example.org/",
      "",
      "ご意見・ご感想もウェブページへどうぞ。",
      "使ってくれてありがとう、らろー。",
  };
  std::string text;
  for (std::size_t i = 0; i < std::size(kLines); ++i) {
    if (i > 0) text += "\r\n";
    text += kLines[i];
  }
  return text;
}

SettingsWindow::SettingsWindow(platform::Platform& os, OptionsHost& host) : host_(host) {
  window = os.windows.CreateWindow(DialogOptions(os.screen, "設定＆ラローについて",
                                                 platform::WindowFrame::FixedDialog, true,
                                                 kAboutWidth, kAboutHeight));
  window->onCloseRequest = [this] { Close(); };
  // Escape closes it, as it closes the message boxes.
  window->onKeyDown = [this](int virtualKey) {
    if (virtualKey == platform::kKeyEscape) Close();
  };

  controls = window->CreateControls();
  Image1 = controls->CreateImageBox();
  Image1->SetBounds(120, 120, 480, 480);
  Image1->SetPicture(assets::BuiltinAboutIcon());
  Text1 = controls->CreateTextBox();
  Text1->SetBounds(840, 120, 5415, 2055);
  Text1->SetBorder(false);
  Text1->SetBackColor(os.windows.SystemColorOf(platform::SystemColor::Menu));
  chkcache = controls->CreateCheckBox();
  chkcache->SetBounds(3000, 2400, 2055, 255);
  chkcache->SetText("画像キャッシュ有効");
  chkcache->SetToolTip(
      "アイコン画像をキャッシュするかどうかを決めます。trueにするとアイコン表示がはやくなります");
  Label1 = controls->CreateLabel();
  Label1->SetBounds(240, 2520, 2415, 375);
  Label1->SetText("付属機能：本日の運勢");
  Combo1 = controls->CreateComboBox();
  Combo1->SetBounds(3000, 2760, 2535, 300);
  for (const SpeedRow& row : kSpeedRows) Combo1->AddItem(row.text, row.speed);
  Command1 = controls->CreateButton();
  Command1->SetBounds(120, 3600, 6135, 255);
  Command1->SetText("了解 (&a)");

  Combo1->onListChoice = [this] { Combo1Choice(); };
  chkcache->onClick = [this] { chkcacheClick(); };
  Command1->onClick = [this] { Close(); };

  // The load step.
  Text1->SetText(AboutText());
  Combo1->SetText(kSpeedPrompt);
  chkcache->SetChecked(false);
}

void SettingsWindow::Close() {
  // Nothing of this object may be touched after the call.
  host_.CloseAboutWindow();
}

void SettingsWindow::ShowSettings(const AboutSettingsShown& shown) {
  if (shown.comboText) Combo1->SetText(*shown.comboText);
  chkcache->SetChecked(shown.cacheChecked);
}

void SettingsWindow::Open() {
  window->Show();
  window->TakeFocus();
}

void SettingsWindow::Combo1Choice() {
  const int row = Combo1->ListIndex();
  if (row < 0) return;
  host_.CurrentSettings().appearSpeed = static_cast<std::int16_t>(Combo1->ItemData(row));
}

void SettingsWindow::chkcacheClick() {
  host_.CurrentSettings().imageCacheEnabled = chkcache->Checked();
}

AboutSettingsShown SettingsShownInAbout(storage::Settings& settings) {
  AboutSettingsShown shown;
  const auto row = std::find_if(kSpeedRows.begin(), kSpeedRows.end(),
                                [&](const SpeedRow& r) { return r.speed == settings.appearSpeed; });
  if (row != kSpeedRows.end())
    shown.comboText = row->text;
  else
    settings.appearSpeed = kDefaultSpeed;
  shown.cacheChecked = settings.imageCacheEnabled;
  return shown;
}

}  // namespace options
