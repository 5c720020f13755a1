// SPDX-License-Identifier: MIT
#pragma once

#include <memory>
#include <string>

#include "platform/platform.h"
#include "platform/translation.h"
#include "platform/window.h"
#include "storage/skin.h"

namespace options {

class OptionsHost;

// The chooser's size, in twips.
constexpr int kChooserWidth = 4875;
constexpr int kChooserHeight = 3150;

// Texts a freshly opened chooser shows before the first click.
inline constexpr const char* kChooserPrompt = TR_NOOP("スキンを選んでください。");
inline constexpr const char* kNoSkinsFolder = TR_NOOP("skinsフォルダがありません。");
inline constexpr const char* kNoSkinFiles = TR_NOOP("skinファイルがありません。");

// The skin chooser "スキン選択フォーム": lists the skin files, shows the
// clicked one's title, mascot and fields, and applies it. A modeless fixed
// tool window without a taskbar entry; closing destroys it.
class SkinChooser {
 public:
  SkinChooser(platform::Platform& os, OptionsHost& host);  // the load step; starts hidden

  // Closes the window: the host lets go of it, which destroys it and its
  // controls. May run inside one of its own events.
  void Close();
  // Shows the window where it stands (a new one at the screen's centre)
  // and gives it the keys.
  void Open();
  // The same, first moved to (left, top) in twips even when the user had
  // moved it: the drop-down menu opens it at the menu's right edge, just
  // below the bar.
  void OpenAt(int left, int top);
  // The file name selected in the list, or nothing.
  std::string SelectedFile() const;

  // The window and its controls, for reading.
  const platform::Window& Window() const { return *window_; }
  const platform::FileList& File1() const { return *File1_; }
  const platform::ImageBox& imgmoji() const { return *imgmoji_; }
  const platform::Label& lbltitle() const { return *lbltitle_; }
  const platform::TextBox& Text1() const { return *Text1_; }
  const platform::Button& cmdexit() const { return *cmdexit_; }
  const platform::Button& cmds() const { return *cmds_; }
  const platform::Button& cmdok() const { return *cmdok_; }

 private:
  std::unique_ptr<platform::Window> window_;
  std::unique_ptr<platform::Controls> controls_;
  std::unique_ptr<platform::FileList> File1_;
  std::unique_ptr<platform::ImageBox> imgmoji_;
  std::unique_ptr<platform::Label> lbltitle_;
  std::unique_ptr<platform::TextBox> Text1_;
  std::unique_ptr<platform::Button> cmdexit_;
  std::unique_ptr<platform::Button> cmds_;
  std::unique_ptr<platform::Button> cmdok_;

  // A click on a file: reads it into pendingSkin and shows its title,
  // mascot and fields, or the error text.
  void File1Click();
  void File1DblClick();
  void cmdsClick();
  void cmdokClick();
  // The text box from the skin just read.
  void ShowSkinInfo(const storage::SkinRecord& skin);
  void Apply();

  platform::Platform& os_;
  OptionsHost& host_;
};

// What the chooser's text box shows for a skin: a line "key, blanks to ten
// characters, value" for each field, then a line of ten blanks, each ending
// in CR LF.
std::string SkinInfoText(const storage::SkinRecord& skin);

}  // namespace options
