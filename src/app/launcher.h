#pragma once

#include <array>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "autohide/slide_state.h"
#include "bar/slot_table.h"
#include "menu/menu_state.h"
#include "platform/folder_lock.h"
#include "platform/platform.h"
#include "storage/about.h"
#include "storage/record_file.h"
#include "storage/settings.h"
#include "storage/skin.h"

namespace autohide {
class PollSleep;
}
namespace bar {
class Form1;
class Form2;
}  // namespace bar
namespace menu {
class frmpopup;
}
namespace message {
class frmmsg;
class selfrm;
}  // namespace message
namespace storage {
class frmoption;
class about;
}  // namespace storage

namespace app {

// The one application object of a run: it owns the state every part of the
// launcher shares and the windows, so a test can build a whole launcher,
// drive it and throw it away.
class Launcher {
 public:
  explicit Launcher(platform::Platform& platform);
  ~Launcher();
  Launcher(const Launcher&) = delete;
  Launcher& operator=(const Launcher&) = delete;

  // The load handler of Form1: brings the system up in its fixed order.
  // False when another copy already runs on the same settings folder: this
  // one has told the user, called the other one and made no window.
  bool Start();
  // Who ends the run: the user (終了, the close button), who can be shown a
  // failed save at once, or the session (a logout, a signal), which waits
  // for nobody.
  enum class EndReason { User, Session };
  // The unload handler of Form1: writes what outlives the run, plays the
  // closing sound and ends the process. Runs at most once.
  void Unload(EndReason reason = EndReason::User);
  // The process is ending without the close (the display went away): saves
  // what Unload would save, and nothing else. Runs at most once, and not
  // after Unload.
  void SaveAbruptly();
  bool Closing() const { return unloading_; }

  // The message and menu windows, made (and loaded) at their first use.
  message::frmmsg& MessageWindow();
  menu::frmpopup& MenuWindow();
  // The host of the context menus, made when a context menu is first opened.
  bar::Form2& ContextMenus();
  // The settings and about window, made hidden at its first need.
  storage::about& AboutWindow();
  // Group tab i (0..2) of select-three mode, made at its first need.
  message::selfrm& Tab(int i);

  // A file this run writes: in the settings folder (App.Path unless it
  // cannot be written).
  std::string AppFile(const std::string& name) const;
  // A file the program ships: noroi.wav, skins.
  std::string DataFile(const std::string& name) const;

  platform::Platform& os;
  std::string appPath;
  std::string dataFolder;
  // Chosen at the start.
  std::string settingsFolder;
  // Lets a test watch the writes or make them fail; none in the program.
  const platform::FileSeam* fileSeam = nullptr;

  bar::BarState bar;
  storage::Settings settings;
  storage::SkinState skin;
  menu::MenuState menu;
  autohide::SlideState slide;
  // "setting.ini" existed but could not be read at start-up.
  bool slotFileUnreadable = false;
  // The two files as they were read, for writing back what did not change.
  std::optional<storage::RecordLayout> slotFileAsRead;
  std::optional<storage::RecordLayout> settingsFileAsRead;
  bool selectThreeMode = false;
  bool fortuneTaken = false;
  platform::Random rnd;

  // Windows. Form1 and frmmsg live from start-up to the end; the others are
  // made at their first use through the accessors below.
  std::unique_ptr<bar::Form1> form1;
  std::unique_ptr<message::frmmsg> msg;
  std::unique_ptr<menu::frmpopup> popup;
  std::array<std::unique_ptr<message::selfrm>, 3> tabs;
  std::unique_ptr<storage::frmoption> option;
  std::unique_ptr<storage::about> aboutWindow;
  // The settings read at start-up, waiting for the about window to be made.
  std::optional<storage::AboutSettingsShown> aboutSettingsShown;
  std::unique_ptr<bar::Form2> form2;

  // Lets the pointer polls sleep while nothing changes; made with Form1.
  // Last, so that it is gone before the windows it watches.
  std::unique_ptr<autohide::PollSleep> pollSleep;

 private:
  // Takes the settings folder for this run; false when another copy has it.
  bool TakeFolder();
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
  std::unique_ptr<platform::FolderLock> folderLock_;
};

}  // namespace app
