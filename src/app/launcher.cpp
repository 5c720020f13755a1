#include "app/launcher.h"

#include <cstdio>
#include <iterator>
#include <utility>

#include "app/app_files.h"
#include "app/select_three.h"
#include "app/settings_folder.h"
#include "app/switch_group.h"
#include "autohide/auto_hide.h"
#include "bar/bar.h"
#include "bar/context_menus.h"
#include "fortune/today_fortune.h"
#include "menu/menu_window.h"
#include "message/group_tab.h"
#include "message/message_window.h"
#include "options/settings_window.h"
#include "options/skin_chooser.h"
#include "platform/files.h"

namespace app {

// The launcher makes the tabs that the hide and slide reads and moves.
static_assert(message::kTabs == autohide::kTabs);

Launcher::Launcher(platform::Platform& platform)
    : Launcher(platform, platform::ChooseAppFolders(platform.process.AppPath())) {}

Launcher::Launcher(platform::Platform& platform, const platform::AppFolders& folders)
    : os(platform), appPath(folders.settings), dataPath(folders.data) {}

Launcher::~Launcher() {
  os.process.onCalledByAnotherCopy = nullptr;
  os.process.onTerminate = nullptr;
  os.process.onAbruptEnd = nullptr;
}

std::string Launcher::AppFile(const std::string& name) const {
  return platform::JoinPath(appPath, name);
}

std::string Launcher::DataFile(const std::string& name) const {
  return platform::JoinPath(dataPath, name);
}

message::MessageWindow& Launcher::MessageWindow() {
  if (!msg) {
    msg = std::make_unique<message::MessageWindow>(os, *this);
    // Under the bar, which starts down.
    msg->Load(bar::kBarHeight * platform::kTwipsPerPixel);
  }
  return *msg;
}

menu::MenuWindow& Launcher::MenuWindow() {
  if (!popup) popup = std::make_unique<menu::MenuWindow>(os, menu, selectThreeMode, *this);
  return *popup;
}

bar::ContextMenus& Launcher::ContextMenus() {
  if (!form2) form2 = std::make_unique<bar::ContextMenus>(os.dialogs, *form1->window);
  return *form2;
}

std::optional<int> Launcher::OpenContextMenu(const std::vector<std::string>& items) {
  return ContextMenus().Popup(items);
}

void Launcher::ExpandMessage() {
  MessageWindow().ExpandMessage();
}

void Launcher::ShowOpenHint(const std::string& path) {
  MessageWindow().ShowOpenHint(path);
}

namespace {

autohide::WindowPlace PlaceOf(const platform::Window& w) {
  return {w.Left(), w.Top(), w.Width(), w.Height(), w.Visible()};
}

}  // namespace

autohide::WindowPlace Launcher::BarPlace() const {
  return PlaceOf(*form1->window);
}

std::optional<autohide::WindowPlace> Launcher::MessagePlace() const {
  if (!msg) return std::nullopt;
  return PlaceOf(*msg->window);
}

std::optional<autohide::WindowPlace> Launcher::TabPlace(int group) const {
  const auto& tab = tabs.at(static_cast<std::size_t>(group));
  if (!tab) return std::nullopt;
  return PlaceOf(*tab->window);
}

autohide::WindowPlace Launcher::MenuPlace() const {
  // Not made yet: the window it would be, hidden where nobody touches it.
  if (!popup) return {0, 0, menu::kMenuWidth, menu::kMenuHeight, false};
  return PlaceOf(*popup->window);
}

int Launcher::HighlightSlot() const {
  return form1->HighlightSlot();
}

void Launcher::MoveBar(int top) {
  form1->window->Move(form1->window->Left(), top);
}

void Launcher::MoveMessage(int top) {
  msg->window->Move(msg->window->Left(), top);
}

void Launcher::MoveTab(int group, int top) {
  platform::Window& tab = *Tab(group).window;
  tab.Move(tab.Left(), top);
}

void Launcher::BringBarToFront() {
  form1->window->SetTopmost(1);
}

void Launcher::ShowMainMenu() {
  menu::MenuWindow& shown = MenuWindow();
  if (shown.window->Visible()) return;
  form1->ClearHighlight();
  // Under the bar's full height, wherever the bar stands now.
  shown.window->Move(0, form1->window->Height());
  shown.Show();
}

void Launcher::HideMenus() {
  if (popup && popup->window->Visible()) popup->window->Hide();
}

void Launcher::SwitchToTab(int group) {
  form1->SetCurrentGroup(group);
  SwitchGroup(*this, SwitchOrigin::Tab);
}

void Launcher::StepLogo() {
  form1->LogoTick();
}

void Launcher::CatchUpLogo() {
  if (form1) form1->CatchUpLogo();
}

void Launcher::RestLogoWhileHidden() {
  if (form1) form1->RestLogoWhileHidden();
}

bool Launcher::CollapsePollRunning() const {
  return msg && msg->CollapsePollRunning();
}

bool Launcher::CollapsePollAsleep() const {
  return msg && msg->CollapsePollAsleep();
}

void Launcher::SleepCollapsePoll() {
  if (msg) msg->SleepCollapsePoll();
}

void Launcher::WakeCollapsePoll() {
  if (msg) msg->WakeCollapsePoll();
}

bool Launcher::CollapseKeepsExpandedAt(platform::Point p) const {
  return msg && msg->KeepsExpandedAt(p);
}

int Launcher::CurrentGroup() const {
  return form1->CurrentGroup();
}

void Launcher::SwitchToGroup(int g) {
  form1->SetCurrentGroup(g);
  SwitchGroup(*this, SwitchOrigin::Menu);
}

void Launcher::ToggleSelectThree() {
  app::ToggleSelectThree(*this);
}

void Launcher::ShowTodayFortune() {
  fortune::ShowTodayFortune(os, rnd, fortuneTaken,
                            menu.menuLabels[menu::LabelOf(menu::MenuRow::Fortune)]);
}

const platform::Window* Launcher::BarWindow() const {
  return form1 ? form1->window.get() : nullptr;
}

const platform::Window* Launcher::MenuWindowIfMade() const {
  return popup ? popup->window.get() : nullptr;
}

void Launcher::AfterCollapseTick(const message::CollapseInputs& before) {
  if (autoHide) autoHide->AfterCollapseTick(before.pointer);
}

void Launcher::HideMenu() {
  if (popup) popup->window->Hide();
}

options::SettingsWindow& Launcher::AboutWindow() {
  if (!aboutWindow) {
    aboutWindow = std::make_unique<options::SettingsWindow>(os, *this);
    // A window made again after a close shows the settings as they are,
    // not the blank controls of its load step: a clear box while the
    // cache is on would tell the user the opposite of what holds.
    if (!aboutSettingsShown && madeAboutWindow)
      aboutSettingsShown = options::SettingsShownInAbout(settings);
    madeAboutWindow = true;
    if (aboutSettingsShown) aboutWindow->ShowSettings(*std::exchange(aboutSettingsShown, {}));
  }
  return *aboutWindow;
}

void Launcher::ShowAboutWindow() {
  AboutWindow().Open();
}

void Launcher::ShowSettingsInAbout() {
  aboutSettingsShown = options::SettingsShownInAbout(settings);
  if (aboutWindow) aboutWindow->ShowSettings(*std::exchange(aboutSettingsShown, {}));
}

void Launcher::CloseAboutWindow() {
  aboutWindow.reset();
}

void Launcher::ShowSkinChooser(bool fromMenu) {
  if (!option) option = std::make_unique<options::SkinChooser>(os, *this);
  if (fromMenu) {
    // At the menu's right edge, just below the bar.
    option->OpenAt(menu::kMenuWidth, bar::kBarHeight * platform::kTwipsPerPixel);
  } else {
    option->Open();
  }
}

void Launcher::CloseSkinChooser() {
  option.reset();
}

message::GroupTab& Launcher::Tab(int i) {
  auto& tab = tabs.at(static_cast<std::size_t>(i));
  if (!tab) tab = std::make_unique<message::GroupTab>(os, i);
  return *tab;
}

void Launcher::ShowWhereTheBarIs() {
  if (autoHide) autoHide->HoldDown();
}

namespace {

// Left when saving failed at an end where no message could wait (a logout,
// a signal): the next start shows it once.
constexpr const char* kUnsavedNoteName = "mendle-launch.unsaved";
constexpr const char* kTitle = "Mendle Launch";

}  // namespace

bool Launcher::TakeFolder() {
  auto attempt = platform::LockFolder(appPath);
  if (attempt.lock) {
    folderLock_ = std::move(attempt.lock);
    os.process.onCalledByAnotherCopy = [this] { ShowWhereTheBarIs(); };
    return true;
  }
  if (!attempt.heldByAnother) {
    // A folder we cannot lock is one we can hardly write either; running
    // unguarded loses nothing that refusing would keep.
    std::fprintf(stderr, "mendle-launch: could not lock %s: %s\n", appPath.c_str(),
                 attempt.error.c_str());
    return true;
  }
  std::fprintf(stderr, "mendle-launch: another copy already runs on %s; this one ends\n",
               appPath.c_str());
  platform::CallFolderOwner(appPath);
  os.dialogs.MessageBox("Mendle Launch はこのフォルダーですでに動いています。\n" + appPath, kTitle,
                        platform::MessageButtons::Ok);
  return false;
}

std::vector<std::string> Launcher::UnsavedNotePlaces() const {
  std::vector<std::string> places = {AppFile(kUnsavedNoteName)};
  const std::string own = os.process.UserSettingsFolder();
  if (!own.empty() && own != appPath) places.push_back(platform::JoinPath(own, kUnsavedNoteName));
  return places;
}

void Launcher::ShowUnsavedNote() {
  for (const auto& place : UnsavedNotePlaces()) {
    auto note = platform::ReadFileBytes(place, storage::kMaxStoredValueBytes);
    if (!note) continue;
    ::remove(place.c_str());
    os.dialogs.MessageBox(*note, kTitle, platform::MessageButtons::Ok);
  }
}

void Launcher::LeaveUnsavedNote(const std::string& text) {
  for (const auto& place : UnsavedNotePlaces()) {
    if (place != AppFile(kUnsavedNoteName) &&
        !platform::MakeFolders(os.process.UserSettingsFolder()))
      continue;
    if (platform::WriteFileAtomically(place, text, fileSeam)) return;
  }
  std::fprintf(stderr, "mendle-launch: could not leave a note of the failed save either\n");
}

bool Launcher::Start() {
  const auto folder = ChooseSettingsFolder(appPath, os.process.UserSettingsFolder(), fileSeam);
  appPath = folder.folder;
  if (!TakeFolder()) return false;
  // What a write killed halfway left behind; the files themselves are whole.
  platform::RemoveStaleTemporaries(
      appPath, std::vector<std::string>(std::begin(kWrittenFiles), std::end(kWrittenFiles)));
  os.process.onTerminate = [this] { Unload(EndReason::Session); };
  os.process.onAbruptEnd = [this] { SaveAbruptly(); };
  form1 = std::make_unique<bar::Bar>(os, *this);
  autoHide = std::make_unique<autohide::AutoHide>(os, *this);
  ReadSettings(*this);
  ReadAndApplyStoredSkin();
  MessageWindow().window->Show();
  ReadSlots(*this);
  form1->Place();
  form1->window->SetTopmost(1);
  form1->ShowFirstGroup();
  ShowUnsavedNote();
  return true;
}

void Launcher::Unload(EndReason reason) {
  if (unloading_) return;
  unloading_ = true;
  const std::string failed = SaveWhatOutlivesTheRun();
  if (!failed.empty()) {
    // The user who chose to quit learns it before the program is gone; a
    // session's end cannot wait for anybody, so the next start tells.
    if (reason == EndReason::User)
      os.dialogs.MessageBox(failed, kTitle, platform::MessageButtons::Ok);
    else
      LeaveUnsavedNote(failed);
  }
  os.sound.Play(DataFile("noroi.wav"), platform::SoundMode::Wait);
  os.process.ExitNow();
}

void Launcher::SaveAbruptly() {
  if (unloading_) return;
  unloading_ = true;
  const std::string failed = SaveWhatOutlivesTheRun();
  if (!failed.empty()) LeaveUnsavedNote(failed);
}

std::string Launcher::SaveWhatOutlivesTheRun() {
  std::string failed;
  auto failure = [&](const std::string& what, const std::string& path, const std::string& why) {
    std::fprintf(stderr, "mendle-launch: could not save %s to %s: %s\n", what.c_str(), path.c_str(),
                 why.c_str());
    failed += path + ": " + why + "\n";
  };
  if (slotFileUnreadable) {
    std::fprintf(stderr, "mendle-launch: left %s as it was, since it could not be read\n",
                 AppFile("setting.ini").c_str());
  } else if (auto saved = WriteSlots(*this); !saved) {
    failure("the buttons", AppFile("setting.ini"), saved.error);
  }
  if (form1) form1->SaveGroupImages();
  if (auto saved = WriteSettings(*this); !saved)
    failure("the settings", AppFile("ralo.ini"), saved.error);
  // Saved: a copy started from now on reads what this one wrote.
  folderLock_.reset();
  if (failed.empty()) return failed;
  return "ボタンと設定を保存できませんでした。前回のファイルはそのまま残っています。\n\n" + failed;
}

}  // namespace app
