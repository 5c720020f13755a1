// SPDX-License-Identifier: MIT
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "platform/platform.h"
#include "platform/translation.h"
#include "platform/window.h"
#include "storage/settings.h"

namespace options {

class OptionsHost;

constexpr int kAboutWidth = 6225;  // twips
constexpr int kAboutHeight = 3900;

// The rows of the speed list: pixels per slide step.
struct SpeedRow {
  const char* text;
  std::int16_t speed;
};
inline constexpr std::array<SpeedRow, 5> kSpeedRows = {{{TR_NOOP("とても遅い"), 1},
                                                        {TR_NOOP("ゆっくり"), 4},
                                                        {TR_NOOP("普通"), 8},
                                                        {TR_NOOP("早い"), 16},
                                                        {TR_NOOP("即"), 32}}};
inline constexpr const char* kSpeedPrompt = TR_NOOP("出現スピード");

// The about text: the product phrase, the version, and the credits.
std::string AboutText();

// What the settings put into the window's controls: the speed list's text
// (none for a speed the list does not offer) and the cache switch.
struct AboutSettingsShown {
  std::optional<std::string> comboText;
  bool cacheChecked = false;
};

// What the settings show in the window. A speed the list does not offer
// leaves the list's text as it is and becomes 8: this ends every read of
// "ralo.ini".
AboutSettingsShown SettingsShownInAbout(storage::Settings& settings);

// The settings and about window "設定＆ラローについて": the about text, the
// image cache switch and the slide speed. A modeless fixed dialog;
// closing destroys it.
class SettingsWindow {
 public:
  SettingsWindow(platform::Platform& os, OptionsHost& host);  // the load step; starts hidden

  // Closes the window: the host lets go of it, which destroys it and its
  // controls. May run inside one of its own events.
  void Close();
  // Puts the values into the controls.
  void ShowSettings(const AboutSettingsShown& shown);
  // Shows the window where it stands and gives it the keys.
  void Open();

  // The window and its controls, for reading.
  const platform::Window& Window() const { return *window_; }
  const platform::ImageBox& Image1() const { return *Image1_; }
  const platform::TextBox& Text1() const { return *Text1_; }
  const platform::CheckBox& chkcache() const { return *chkcache_; }
  const platform::Label& Label1() const { return *Label1_; }
  const platform::ComboBox& Combo1() const { return *Combo1_; }
  const platform::Button& Command1() const { return *Command1_; }

 private:
  void Combo1Choice();
  void chkcacheClick();

  std::unique_ptr<platform::Window> window_;
  std::unique_ptr<platform::Controls> controls_;
  std::unique_ptr<platform::ImageBox> Image1_;
  std::unique_ptr<platform::TextBox> Text1_;
  std::unique_ptr<platform::CheckBox> chkcache_;
  std::unique_ptr<platform::Label> Label1_;
  std::unique_ptr<platform::ComboBox> Combo1_;
  std::unique_ptr<platform::Button> Command1_;

  OptionsHost& host_;
};

}  // namespace options
