#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "platform/window.h"

namespace app {
class Launcher;
}

namespace storage {

constexpr int kAboutWidth = 6225;  // twips
constexpr int kAboutHeight = 3900;

// The rows of the speed list: pixels per slide step.
struct SpeedRow {
  const char* text;
  std::int16_t speed;
};
inline constexpr std::array<SpeedRow, 5> kSpeedRows = {
    {{"とても遅い", 1}, {"ゆっくり", 4}, {"普通", 8}, {"早い", 16}, {"即", 32}}};
inline constexpr const char* kSpeedPrompt = "出現スピード";

// The about text: the product phrase, the version, and the credits.
std::string AboutText();

// The settings and about window "設定＆ラローについて": the about text, the
// image cache switch and the slide speed. A modeless fixed dialog;
// closing destroys it.
class about {
 public:
  explicit about(app::Launcher& app);  // the load step; starts hidden

  // Closes the window: the launcher lets go of it, which destroys it and
  // its controls. May run inside one of its own events.
  void Close();

  std::unique_ptr<platform::Window> window;
  std::unique_ptr<platform::Controls> controls;
  std::unique_ptr<platform::ImageBox> Image1;
  std::unique_ptr<platform::TextBox> Text1;
  std::unique_ptr<platform::CheckBox> chkcache;
  std::unique_ptr<platform::Label> Label1;
  std::unique_ptr<platform::ComboBox> Combo1;
  std::unique_ptr<platform::Button> Command1;

 private:
  void Combo1Choice();
  void chkcacheClick();

  app::Launcher& app_;
};

// What the settings put into the window's controls before the window is
// made: the speed list's text (none for a speed the list does not offer)
// and the cache switch.
struct AboutSettingsShown {
  std::optional<std::string> comboText;
  bool cacheChecked = false;
};

// Puts the settings into the window: the speed's row text (the text stays
// as it is for a speed the list does not offer, which becomes 8) and the
// cache switch. Ends every read of "ralo.ini". The window is hidden until
// it is opened and nobody can see its controls, so until it is first made
// the values wait in app.aboutSettingsShown and the window takes them when
// it is made: building its widgets at start-up would only delay the bar.
void ShowSettingsInAbout(app::Launcher& app);

// Gives a newly made window the values that ShowSettingsInAbout kept.
void TakeSettingsShown(app::Launcher& app, about& window);

// Shows the window, making it when it is not open, where it stands (a new
// one at the screen's centre). An open window is shown again and raised,
// never made twice.
void ShowAboutWindow(app::Launcher& app);

}  // namespace storage
