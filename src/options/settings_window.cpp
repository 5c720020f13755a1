// SPDX-License-Identifier: MIT
#include "options/settings_window.h"

#include <algorithm>
#include <iterator>

#include "options/dialog_options.h"
#include "options/options_host.h"
#include "pictures/builtin_pictures.h"
#include "platform/translation.h"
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
      TR_NOOP("めんどるラdaze、らろー"),
      TR_NOOP("バージョン0.02b 1007     "),
      TR_NOOP("製作：Mendle Launch の開発チーム"),
      "",
      TR_NOOP("最新版とスキンはウェブページで配布しています。"),
      TR_NOOP("公式ページ  https://mendle.example.org/"),
      TR_NOOP("スキン置き場  https://skins.example.org/"),
      "",
      TR_NOOP("ご意見・ご感想もウェブページへどうぞ。"),
      TR_NOOP("使ってくれてありがとう、らろー。"),
  };
  std::string text;
  for (std::size_t i = 0; i < std::size(kLines); ++i) {
    if (i > 0) text += "\r\n";
    if (*kLines[i] != '\0') text += platform::Tr(kLines[i]);
  }
  return text;
}

SettingsWindow::SettingsWindow(platform::Platform& os, OptionsHost& host) : host_(host) {
  window_ = os.windows.CreateWindow(DialogOptions(os.screen, platform::Tr("設定＆ラローについて"),
                                                  platform::WindowFrame::FixedDialog, true,
                                                  kAboutWidth, kAboutHeight));
  window_->onCloseRequest = [this] { Close(); };
  // Escape closes it, as it closes the message boxes.
  window_->onKeyDown = [this](int virtualKey) {
    if (virtualKey == platform::kKeyEscape) Close();
  };

  controls_ = window_->CreateControls();
  Image1_ = controls_->CreateImageBox();
  Image1_->SetBounds(120, 120, 480, 480);
  Image1_->SetPicture(assets::BuiltinAboutIcon());
  Text1_ = controls_->CreateTextBox();
  Text1_->SetBounds(840, 120, 5415, 2055);
  Text1_->SetBorder(false);
  Text1_->SetBackColor(os.windows.SystemColorOf(platform::SystemColor::Menu));
  chkcache_ = controls_->CreateCheckBox();
  chkcache_->SetBounds(3000, 2400, 2055, 255);
  chkcache_->SetText(platform::Tr("画像キャッシュ有効"));
  chkcache_->SetToolTip(platform::Tr(
      "アイコン画像をキャッシュするかどうかを決めます。trueにするとアイコン表示がはやくなります"));
  Label1_ = controls_->CreateLabel();
  Label1_->SetBounds(240, 2520, 2415, 375);
  Label1_->SetText(platform::Tr("付属機能：本日の運勢"));
  Combo1_ = controls_->CreateComboBox();
  Combo1_->SetBounds(3000, 2760, 2535, 300);
  for (const SpeedRow& row : kSpeedRows) Combo1_->AddItem(platform::Tr(row.text), row.speed);
  Command1_ = controls_->CreateButton();
  Command1_->SetBounds(120, 3600, 6135, 255);
  Command1_->SetText(platform::Tr("了解 (&a)"));

  Combo1_->onListChoice = [this] { Combo1Choice(); };
  chkcache_->onClick = [this] { chkcacheClick(); };
  Command1_->onClick = [this] { Close(); };

  // The load step.
  Text1_->SetText(AboutText());
  Combo1_->SetText(platform::Tr(kSpeedPrompt));
  chkcache_->SetChecked(false);
}

void SettingsWindow::Close() {
  // Nothing of this object may be touched after the call.
  host_.CloseAboutWindow();
}

void SettingsWindow::ShowSettings(const AboutSettingsShown& shown) {
  if (shown.comboText) Combo1_->SetText(*shown.comboText);
  chkcache_->SetChecked(shown.cacheChecked);
}

void SettingsWindow::Open() {
  window_->Show();
  window_->TakeFocus();
}

void SettingsWindow::Combo1Choice() {
  const int row = Combo1_->ListIndex();
  if (row < 0) return;
  host_.CurrentSettings().appearSpeed = static_cast<std::int16_t>(Combo1_->ItemData(row));
}

void SettingsWindow::chkcacheClick() {
  host_.CurrentSettings().imageCacheEnabled = chkcache_->Checked();
}

AboutSettingsShown SettingsShownInAbout(storage::Settings& settings) {
  AboutSettingsShown shown;
  const auto row = std::find_if(kSpeedRows.begin(), kSpeedRows.end(),
                                [&](const SpeedRow& r) { return r.speed == settings.appearSpeed; });
  if (row != kSpeedRows.end())
    shown.comboText = platform::Tr(row->text);
  else
    settings.appearSpeed = kDefaultSpeed;
  shown.cacheChecked = settings.imageCacheEnabled;
  return shown;
}

}  // namespace options
