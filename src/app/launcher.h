// SPDX-License-Identifier: MIT
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/switch_group.h"
#include "autohide/auto_hide.h"
#include "autohide/autohide_host.h"
#include "autohide/slide_state.h"
#include "bar/bar_host.h"
#include "menu/menu_host.h"
#include "menu/menu_state.h"
#include "message/message_host.h"
#include "message/tabs.h"
#include "options/options_host.h"
#include "options/settings_window.h"
#include "platform/app_folders.h"
#include "platform/files.h"
#include "platform/folder_lock.h"
#include "platform/platform.h"
#include "storage/record_file.h"
#include "storage/settings.h"
#include "storage/skin.h"

namespace bar {
class Bar;
class ContextMenus;
}  // namespace bar
namespace menu {
class MenuWindow;
}
namespace message {
class MessageWindow;
class GroupTab;
}  // namespace message
namespace options {
class SkinChooser;
class SettingsWindow;
}  // namespace options

namespace app {

// The one application object of a run: it owns the windows and the state
// several of them share, and it is the host of each window folder, which
// sees only its own host interface (bar::BarHost, menu::MenuHost, ...), so
// the windows never reach into one another. The scenario tests build a
// whole launcher, drive it through its operations and read it through the
// windows' own accessors.
class Launcher : public autohide::AutohideHost,
                 public bar::BarHost,
                 public menu::MenuHost,
                 public message::MessageHost,
                 public options::OptionsHost {
 public:
  explicit Launcher(platform::Platform& platform);
  Launcher(platform::Platform& platform, const platform::AppFolders& folders);
  ~Launcher() override;
  Launcher(const Launcher&) = delete;
  Launcher& operator=(const Launcher&) = delete;

  // The load handler of Bar: brings the system up in its fixed order.
  // False when another copy already runs on the same settings folder: this
  // one has told the user, called the other one and made no window.
  bool Start();
  // Who ends the run: the user (終了, the close button), who can be shown a
  // failed save at once, or the session (a logout, a signal), which waits
  // for nobody.
  enum class EndReason { User, Session };
  // The unload handler of Bar: writes what outlives the run, plays the
  // closing sound and ends the process. Runs at most once.
  void Unload(EndReason reason);
  // The bar's and the windows' close: the user ends the run.
  void Unload() override { Unload(EndReason::User); }
  // The process is ending without the close (the display went away): saves
  // what Unload would save, and nothing else. Runs at most once, and not
  // after Unload.
  void SaveAbruptly();
  bool Closing() const override { return unloading_; }

  // The message and menu windows, made (and loaded) at their first use.
  message::MessageWindow& MessageWindow();
  menu::MenuWindow& MenuWindow();
  // The host of the context menus, made when a context menu is first opened.
  bar::ContextMenus& ContextMenus();
  // The settings and about window, made hidden at its first need.
  options::SettingsWindow& AboutWindow();
  // Shows the settings and about window, making it when it is not open,
  // where it stands (a new one at the screen's centre). An open window is
  // shown again and raised, never made twice.
  void ShowAboutWindow() override;
  // Opens the skin chooser, making it when it is not open: from the
  // drop-down menu at the menu's right edge below the bar, even when the
  // user had moved it; otherwise where it stands (a new one at the
  // screen's centre). Never made twice.
  void ShowSkinChooser(bool fromMenu) override;
  // Puts the settings into the settings window (repairing the speed). The
  // window is hidden until it is opened and nobody can see its controls,
  // so until it is first made the values wait in aboutSettingsShown and the
  // window takes them when it is made: building its widgets at start-up
  // would only delay the bar.
  void ShowSettingsInAbout();

  // Start-up's skin step: when a skin is chosen, reads its file into
  // pendingSkin and, when that gave a title, applies it with ApplySkin.
  void ReadAndApplyStoredSkin();
  // Applies pendingSkin at start-up: its four pictures, its title, and the
  // message window's banner with the title. Makes the message and menu
  // windows when they do not exist yet.
  void ApplySkin();
  // Hands the four pictures of pendingSkin to their windows, in the order
  // mascot, banner, logo strip, menu strip. A picture that cannot be loaded
  // shows the built-in picture of its part, so a skin that lacks one
  // picture does not leave another skin's in place.
  void LoadSkinImages();

  // Asks for the shortcut that brings the bar down for the keyboard; one
  // another program holds is reported and the run goes on without it.
  // Whether it was had.
  bool UseShortcut(const platform::KeyChord& chord);
  // The shortcut was pressed: the bar comes down and stays down with the
  // focus and the first filled slot selected, until EndKeyboardVisit.
  void BringBarForKeys();
  // Whether the bar holds the keys the shortcut gave it.
  bool KeyboardVisit() const { return keyboardVisit_; }

  // The bar's host.
  void EndKeyboardVisit() override;
  void DropKeyboardVisit() override;
  void OpenMainMenu() override;
  void EndReaderVisit() override;
  void ExpandMessage() override;
  void ShowOpenHint(const std::string& path) override;
  void ShowMissingHint(const std::string& path) override;
  void HideMenu() override;
  std::optional<int> OpenContextMenu(const std::vector<std::string>& items) override;
  bool ImageCacheEnabled() const override { return settings_.imageCacheEnabled; }
  const platform::FileSeam* WriteSeam() const override { return fileSeam_; }
  // Lets a test watch the writes or make them fail; none in the program.
  void SetFileSeam(const platform::FileSeam* seam) { fileSeam_ = seam; }

  // The bar, made at the start.
  bar::Bar& Bar() { return *form1_; }
  const bar::Bar& Bar() const { return *form1_; }

  // The bar's hide and slide; made with the bar.
  autohide::AutoHide& Autohide() { return *autoHide_; }
  const autohide::AutoHide& Autohide() const { return *autoHide_; }

  // The hide-and-slide behaviour's host.
  autohide::WindowPlace BarPlace() const override;
  std::optional<autohide::WindowPlace> MessagePlace() const override;
  std::optional<autohide::WindowPlace> TabPlace(int group) const override;
  autohide::WindowPlace MenuPlace() const override;
  int AppearSpeed() const override { return settings_.appearSpeed; }
  void MoveBar(int top) override;
  void MoveMessage(int top) override;
  void MoveTab(int group, int top) override;
  void BringBarToFront() override;
  void ShowMainMenu() override;
  void HideMenus() override;
  void SwitchToTab(int group) override;
  void StepLogo() override;
  void CatchUpLogo() override;
  void RestLogoWhileHidden() override;
  bool CollapsePollRunning() const override;
  bool CollapsePollAsleep() const override;
  void SleepCollapsePoll() override;
  void WakeCollapsePoll() override;
  bool CollapseKeepsExpandedAt(platform::Point p) const override;

  // The drop-down menu's host.
  int CurrentGroup() const override;
  void SwitchToGroup(int g) override;
  // Menu item 3: select-three mode on or off. The message window gives way
  // to the three group tabs (or comes back), the tabs are laid out and get
  // new random colours, and the bar is raised above them.
  void ToggleSelectThree() override;
  void ShowTodayFortune() override;
  // Whether today's fortune has been drawn in this run.
  bool FortuneTaken() const { return fortuneTaken_; }
  // The generator the fortune and the tabs' colours draw from.
  const platform::Random& Rnd() const { return rnd_; }

  // Redraws the group labels, the menu's group rows, the tabs and the bar
  // after the caller has made another group current. The caller calls it
  // only when the new group differs from the one shown. A switch from the
  // menu also redraws the menu's border and plays the sound; one from a tab
  // refreshes the menu surface instead and stays silent.
  void SwitchGroup(SwitchOrigin origin);
  // Repaints the three tab labels (menu labels 0..2) and, while select-three
  // mode is on, puts the current group's tab under the lowered bar and the
  // others at the top edge. Makes the tabs at their first need.
  void DrawTabs();

  // The menu's label table and its pointer tracking, which the tabs print.
  const menu::MenuState& MenuState() const { return menu_; }
  // Label i of the table as the next drawing shows it; the group switches
  // and select-three mode write their own labels.
  void SetMenuLabel(int i, const std::string& text);

  // The message window's host.
  bool SelectThreeMode() const override { return selectThreeMode_; }
  bool FullScreenActive() const override { return fullScreen_; }
  void RecheckFullScreen() override;
  bool FullScreenAnnounced() const override { return os_.screen.AnnouncesFullScreen(); }
  // The active window became full-screen or stopped being so: the message
  // window and the tabs step out of its way, or come back on top.
  void FullScreenChanged();
  // The mode's flag alone: the windows change only through
  // ToggleSelectThree.
  void SetSelectThreeMode(bool on) { selectThreeMode_ = on; }
  std::string SkinTitle() const override { return skin_.activeSkinTitle; }
  const platform::Window* BarWindow() const override;
  const platform::Window* MenuWindowIfMade() const override;
  void AfterCollapseTick(const message::CollapseInputs& before) override;
  void PressTab(int g) override;

  // The chooser's and the settings window's host.
  storage::Settings& CurrentSettings() override { return settings_; }
  // The user's own skins folder when an installed or read-only copy has
  // one beside its settings, then the shipped one.
  std::vector<std::string> SkinFolders() const override;
  // Where the skin file of that name lies: the user's own folder first,
  // then the shipped one.
  std::string SkinsFolderOf(const std::string& fileName) const override;
  storage::SkinRecord& PendingSkin() override { return skin_.pendingSkin; }
  // Applies pendingSkin from the chooser, when it has a title: stores
  // fileName as the skin of the next start, loads the pictures and the
  // title, and leaves the message window showing the mascot alone.
  void ApplySkinFromChooser(const std::string& fileName) override;
  void CloseSkinChooser() override;
  void CloseAboutWindow() override;
  // Group tab i of select-three mode, made at its first need.
  message::GroupTab& Tab(int i);
  // The screens changed: the windows follow the primary screen.
  void FollowScreen();

  // The windows made at their first need, or null while they are not (or
  // no longer) there.
  const message::MessageWindow* MadeMessageWindow() const { return msg_.get(); }
  const menu::MenuWindow* MadeMenuWindow() const { return popup_.get(); }
  const message::GroupTab* MadeTab(int i) const {
    return tabs_.at(static_cast<std::size_t>(i)).get();
  }
  const bar::ContextMenus* MadeContextMenus() const { return form2_.get(); }
  const options::SkinChooser* OpenedSkinChooser() const { return option_.get(); }
  const options::SettingsWindow* OpenedAboutWindow() const { return aboutWindow_.get(); }

  // A file the launcher writes, in appPath.
  std::string AppFile(const std::string& name) const override;
  // A file of what the program ships (the closing sound, the skins).
  std::string DataFile(const std::string& name) const override;
  // Where the files it writes lie, as chosen at the start.
  const std::string& AppPath() const { return appPath_; }

 private:
  // The settings routine over the settings folder's "ralo.ini" and the
  // launcher's settings: mode 0 reads and then puts the settings into the
  // settings window (ShowSettingsInAbout, which repairs the speed), 1
  // writes, any other value does nothing. Returns why a write failed; the
  // earlier file is then left as it was. Values the user did not change
  // keep their bytes.
  platform::FileResult SettingsFile(std::int16_t mode);
  void ReadSettings() { SettingsFile(0); }
  platform::FileResult WriteSettings() { return SettingsFile(1); }
  // "setting.ini": the 153 slot paths, group 0 first, over the bar's slot
  // table. A missing file leaves the table as it is. A file that exists but
  // cannot be read is never replaced: the buttons it holds are not lost
  // because this run started without them. A file that was read is written
  // back with the bytes of every path the user did not change.
  void ReadSlots();
  platform::FileResult WriteSlots();  // why the file was not written, or empty

  platform::Platform& os_;
  // Where the files it writes lie: App.Path, or the user's settings folder
  // for an installed copy (platform/app_folders.h) or when App.Path cannot
  // be written (decided at the start).
  std::string appPath_;
  // Where the sound and the skins lie: App.Path, or share/mendle-launch.
  std::string dataPath_;
  const platform::FileSeam* fileSeam_ = nullptr;

  storage::Settings settings_;
  storage::SkinState skin_;
  menu::MenuState menu_;
  // How the two files were read at start-up: one that exists but could
  // not be read whole is never written over.
  storage::TextFileRead slotFileRead_ = storage::TextFileRead::Absent;
  storage::TextFileRead settingsFileRead_ = storage::TextFileRead::Absent;
  static bool Rewritable(storage::TextFileRead read);
  static std::string KeptReason(storage::TextFileRead read);
  // The text files that were too large to be used.
  std::vector<std::string> TooLargeFiles() const;
  void ShowTooLargeFiles();
  // Why this run writes nothing at its end (the folder could not be
  // locked against another copy); empty when it saves as usual.
  std::string savesRefused_;
  // The two files as they were read, for writing back what did not change.
  std::optional<storage::RecordLayout> slotFileAsRead_;
  std::optional<storage::RecordLayout> settingsFileAsRead_;
  bool selectThreeMode_ = false;
  bool fortuneTaken_ = false;
  platform::Random rnd_;

  // Windows. Bar and MessageWindow live from start-up to the end; the others are
  // made at their first use through the accessors above.
  std::unique_ptr<bar::Bar> form1_;
  std::unique_ptr<message::MessageWindow> msg_;
  std::unique_ptr<menu::MenuWindow> popup_;
  std::array<std::unique_ptr<message::GroupTab>, message::kTabs> tabs_;
  bool fullScreen_ = false;
  std::unique_ptr<options::SkinChooser> option_;
  std::unique_ptr<options::SettingsWindow> aboutWindow_;
  // The settings read at start-up, waiting for the about window to be made.
  std::optional<options::AboutSettingsShown> aboutSettingsShown_;
  bool madeAboutWindow_ = false;
  std::unique_ptr<bar::ContextMenus> form2_;

  // The bar's hide and slide, made with the bar. Last, so that it is gone
  // before the windows it watches.
  std::unique_ptr<autohide::AutoHide> autoHide_;

  // A skin name from a file shared with Windows may be valid in both
  // encodings (ﾏｲ.skin is CF B2 either way): when the reading chosen names
  // no skin file and the other one does, the other one is meant.
  void PreferAnExistingSkinName();
  // Takes the settings folder for this run; false when another copy has it.
  bool TakeFolder();
  // What a write killed halfway left behind, here and beside the files
  // our links lead to.
  void RemoveStaleTemporaries() const;
  // A second copy was started here: the bar comes down and stays until the
  // pointer has been on it.
  void ShowWhereTheBarIs();
  // The slot file, the images of the groups drawn and the settings file;
  // what could not be saved and why, for the user, or empty.
  std::string SaveWhatOutlivesTheRun();
  // A failed save the last run could not show.
  std::vector<std::string> UnsavedNotePlaces() const;
  void ShowUnsavedNote();
  void LeaveUnsavedNote(const std::string& text);

  bool unloading_ = false;
  // The shortcut brought the bar down and it has the keys.
  bool keyboardVisit_ = false;
  // The bar and the menu are held down for a screen reader's press.
  bool readerVisit_ = false;
  std::unique_ptr<platform::FolderLock> folderLock_;
};

}  // namespace app
