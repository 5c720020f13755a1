#pragma once

#include <memory>
#include <string>

#include "platform/window.h"

namespace app {
class Launcher;
}

namespace storage {

// The chooser's size, and its place when the drop-down menu opens it: at
// the menu's right edge, just below the bar. Twips.
constexpr int kChooserWidth = 4875;
constexpr int kChooserHeight = 3150;
constexpr int kChooserMenuLeft = 3135;
constexpr int kChooserMenuTop = 480;

// Texts a freshly opened chooser shows before the first click.
inline constexpr const char* kChooserPrompt = "スキンを選んでください。";
inline constexpr const char* kNoSkinsFolder = "skinsフォルダがありません。";
inline constexpr const char* kNoSkinFiles = "skinファイルがありません。";

// The skin chooser "スキン選択フォーム": lists the skin files, shows the
// clicked one's title, mascot and fields, and applies it. A modeless fixed
// tool window without a taskbar entry; closing destroys it.
class frmoption {
 public:
  explicit frmoption(app::Launcher& app);  // the load step; starts hidden

  // Closes the window: the launcher lets go of it, which destroys it and
  // its controls. May run inside one of its own events.
  void Close();

  std::unique_ptr<platform::Window> window;
  std::unique_ptr<platform::Controls> controls;
  std::unique_ptr<platform::FileList> File1;
  std::unique_ptr<platform::ImageBox> imgmoji;
  std::unique_ptr<platform::Label> lbltitle;
  std::unique_ptr<platform::TextBox> Text1;
  std::unique_ptr<platform::Button> cmdexit;
  std::unique_ptr<platform::Button> cmds;
  std::unique_ptr<platform::Button> cmdok;

 private:
  // A click on a file: reads it into pendingSkin and shows its title,
  // mascot and fields, or the error text.
  void File1Click();
  void File1DblClick();
  void cmdsClick();
  void cmdokClick();

  app::Launcher& app_;
};

// Opens the chooser, making it when it is not open. From the drop-down
// menu it is moved to the menu's right edge below the bar, even when the
// user had moved it; from a context menu it shows where it stands (a new
// one at the screen's centre). An open chooser is shown again and raised,
// never made twice.
void ShowSkinChooser(app::Launcher& app, bool fromMenu);

}  // namespace storage
