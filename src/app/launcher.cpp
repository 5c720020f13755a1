// SPDX-License-Identifier: MIT
#include "app/launcher.h"

#include <cstdio>
#include <utility>

#include "app/settings_folder.h"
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
#include "platform/translation.h"

namespace app {

// The launcher makes the tabs that the hide and slide reads and moves.
static_assert(message::kTabs == autohide::kTabs);

Launcher::Launcher(platform::Platform& platform)
    : Launcher(platform, platform::ChooseAppFolders(platform.process.AppPath())) {}

Launcher::Launcher(platform::Platform& platform, const platform::AppFolders& folders)
    : os_(platform), appPath_(folders.settings), dataPath_(folders.data) {}

Launcher::~Launcher() {
  os_.process.onCalledByAnotherCopy = nullptr;
  os_.screen.onChanged = nullptr;
  os_.process.onTerminate = nullptr;
  os_.process.onAbruptEnd = nullptr;
  os_.screen.onFullScreenChange = nullptr;
  os_.windows.onShortcut = nullptr;
}

std::string Launcher::AppFile(const std::string& name) const {
  return platform::JoinPath(appPath_, name);
}

std::string Launcher::DataFile(const std::string& name) const {
  return platform::JoinPath(dataPath_, name);
}

message::MessageWindow& Launcher::MessageWindow() {
  if (!msg_) {
    msg_ = std::make_unique<message::MessageWindow>(os_, *this);
    // Under the bar, which starts down.
    msg_->Load(bar::kBarHeight * platform::kTwipsPerPixel);
  }
  return *msg_;
}

menu::MenuWindow& Launcher::MenuWindow() {
  if (!popup_) popup_ = std::make_unique<menu::MenuWindow>(os_, menu_, selectThreeMode_, *this);
  return *popup_;
}

bar::ContextMenus& Launcher::ContextMenus() {
  if (!form2_) form2_ = std::make_unique<bar::ContextMenus>(os_.dialogs, *form1_);
  return *form2_;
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

void Launcher::ShowMissingHint(const std::string& path) {
  MessageWindow().ShowMissingHint(path);
}

namespace {

autohide::WindowPlace PlaceOf(const platform::Window& w) {
  return {w.Left(), w.Top(), w.Width(), w.Height(), w.Visible()};
}

}  // namespace

autohide::WindowPlace Launcher::BarPlace() const {
  return PlaceOf(form1_->Window());
}

std::optional<autohide::WindowPlace> Launcher::MessagePlace() const {
  if (!msg_) return std::nullopt;
  return PlaceOf(msg_->Window());
}

std::optional<autohide::WindowPlace> Launcher::TabPlace(int group) const {
  const auto& tab = tabs_.at(static_cast<std::size_t>(group));
  if (!tab) return std::nullopt;
  return PlaceOf(tab->Window());
}

autohide::WindowPlace Launcher::MenuPlace() const {
  // Not made yet: the window it would be, hidden where nobody touches it.
  if (!popup_) return {0, 0, menu::kMenuWidth, menu::kMenuHeight, false};
  return PlaceOf(popup_->Window());
}

void Launcher::MoveBar(int top) {
  form1_->SetTop(top);
}

void Launcher::MoveMessage(int top) {
  msg_->SetTop(top);
}

void Launcher::MoveTab(int group, int top) {
  Tab(group).SetTop(top);
}

void Launcher::BringBarToFront() {
  form1_->BringToFront();
}

void Launcher::ShowMainMenu() {
  menu::MenuWindow& shown = MenuWindow();
  if (shown.Window().Visible()) return;
  form1_->ClearHighlight();
  // Under the bar's full height, wherever the bar stands now.
  shown.MoveTo(0, form1_->Window().Height());
  shown.Show();
}

void Launcher::HideMenus() {
  if (popup_ && popup_->Window().Visible()) popup_->Hide();
}

void Launcher::SwitchToTab(int group) {
  form1_->SetCurrentGroup(group);
  SwitchGroup(SwitchOrigin::Tab);
}

void Launcher::PressTab(int g) {
  if (unloading_ || !form1_ || !autoHide_) return;
  if (g != form1_->CurrentGroup()) {
    SwitchToTab(g);
    StepLogo();
  }
  autoHide_->HoldDown();
  readerVisit_ = true;
}

void Launcher::StepLogo() {
  form1_->LogoTick();
}

void Launcher::CatchUpLogo() {
  if (form1_) form1_->CatchUpLogo();
}

void Launcher::RestLogoWhileHidden() {
  if (form1_) form1_->RestLogoWhileHidden();
}

bool Launcher::CollapsePollRunning() const {
  return msg_ && msg_->CollapsePollRunning();
}

bool Launcher::CollapsePollAsleep() const {
  return msg_ && msg_->CollapsePollAsleep();
}

void Launcher::SleepCollapsePoll() {
  if (msg_) msg_->SleepCollapsePoll();
}

void Launcher::WakeCollapsePoll() {
  if (msg_) msg_->WakeCollapsePoll();
}

bool Launcher::CollapseKeepsExpandedAt(platform::Point p) const {
  return msg_ && msg_->KeepsExpandedAt(p);
}

int Launcher::CurrentGroup() const {
  return form1_->CurrentGroup();
}

void Launcher::SwitchToGroup(int g) {
  form1_->SetCurrentGroup(g);
  SwitchGroup(SwitchOrigin::Menu);
}

void Launcher::ShowTodayFortune() {
  fortune::ShowTodayFortune(os_, rnd_, fortuneTaken_,
                            menu_.menuLabels[menu::LabelOf(menu::MenuRow::Fortune)]);
}

void Launcher::SetMenuLabel(int i, const std::string& text) {
  menu_.menuLabels.at(static_cast<std::size_t>(i)) = text;
}

const platform::Window* Launcher::BarWindow() const {
  return form1_ ? &form1_->Window() : nullptr;
}

const platform::Window* Launcher::MenuWindowIfMade() const {
  return popup_ ? &popup_->Window() : nullptr;
}

void Launcher::AfterCollapseTick(const message::CollapseInputs& before) {
  if (autoHide_) autoHide_->AfterCollapseTick(before.pointer);
}

void Launcher::HideMenu() {
  if (popup_) popup_->Hide();
}

options::SettingsWindow& Launcher::AboutWindow() {
  if (!aboutWindow_) {
    aboutWindow_ = std::make_unique<options::SettingsWindow>(os_, *this);
    // A window made again after a close shows the settings as they are,
    // not the blank controls of its load step: a clear box while the
    // cache is on would tell the user the opposite of what holds.
    if (!aboutSettingsShown_ && madeAboutWindow_)
      aboutSettingsShown_ = options::SettingsShownInAbout(settings_);
    madeAboutWindow_ = true;
    if (aboutSettingsShown_) aboutWindow_->ShowSettings(*std::exchange(aboutSettingsShown_, {}));
  }
  return *aboutWindow_;
}

void Launcher::ShowAboutWindow() {
  AboutWindow().Open();
}

void Launcher::ShowSettingsInAbout() {
  aboutSettingsShown_ = options::SettingsShownInAbout(settings_);
  if (aboutWindow_) aboutWindow_->ShowSettings(*std::exchange(aboutSettingsShown_, {}));
}

void Launcher::CloseAboutWindow() {
  aboutWindow_.reset();
}

void Launcher::ShowSkinChooser(bool fromMenu) {
  if (!option_) option_ = std::make_unique<options::SkinChooser>(os_, *this);
  if (fromMenu) {
    // At the menu's right edge, just below the bar.
    option_->OpenAt(menu::kMenuWidth, bar::kBarHeight * platform::kTwipsPerPixel);
  } else {
    option_->Open();
  }
}

void Launcher::CloseSkinChooser() {
  option_.reset();
}

message::GroupTab& Launcher::Tab(int i) {
  auto& tab = tabs_.at(static_cast<std::size_t>(i));
  if (!tab) {
    tab = std::make_unique<message::GroupTab>(os_, i, *this);
    if (fullScreen_) tab->StepBelow(true);
  }
  return *tab;
}

void Launcher::ShowWhereTheBarIs() {
  if (autoHide_) autoHide_->HoldDown();
}

namespace {

// Left when saving failed at an end where no message could wait (a logout,
// a signal): the next start shows it once.
constexpr const char* kUnsavedNoteName = "mendle-launch.unsaved";
constexpr const char* kTitle = "Mendle Launch";

}  // namespace

bool Launcher::TakeFolder() {
  auto attempt = platform::LockFolder(appPath_);
  if (attempt.lock) {
    folderLock_ = std::move(attempt.lock);
    os_.process.onCalledByAnotherCopy = [this] { ShowWhereTheBarIs(); };
    return true;
  }
  if (!attempt.heldByAnother) {
    // A folder nothing can be written in cannot have its files erased by
    // a second copy either: the saves fail at the end and say why.
    if (!platform::ProbeWritable(appPath_, fileSeam_)) {
      std::fprintf(stderr, "mendle-launch: could not lock %s: %s\n", appPath_.c_str(),
                   attempt.error.c_str());
      return true;
    }
    // Unguarded, another copy could start beside this one, and the one
    // that ends last would erase what the other saved: this run shows the
    // bar but writes nothing at its end.
    std::fprintf(stderr, "mendle-launch: could not lock %s: %s; nothing will be saved\n",
                 appPath_.c_str(), attempt.error.c_str());
    savesRefused_ = "the folder could not be locked against a second copy (" + attempt.error + ")";
    os_.dialogs.MessageBox(platform::Tr("Mendle Launch はこのフォルダーを確保できませんでした。\n%1"
                                        "\n\nこの回の変更は終了時に保存されません。",
                                        appPath_ + "\n" + attempt.error),
                           kTitle, platform::MessageButtons::Ok);
    return true;
  }
  std::fprintf(stderr, "mendle-launch: another copy already runs on %s; this one ends\n",
               appPath_.c_str());
  // However this copy is ended from here, even while its box is open, it
  // ends as one that gave way.
  os_.process.exitStatus = 1;
  platform::CallFolderOwner(appPath_);
  os_.dialogs.MessageBox(
      platform::Tr("Mendle Launch はこのフォルダーですでに動いています。\n%1", appPath_), kTitle,
      platform::MessageButtons::Ok);
  return false;
}

std::vector<std::string> Launcher::UnsavedNotePlaces() const {
  std::vector<std::string> places = {AppFile(kUnsavedNoteName)};
  const std::string own = os_.process.UserSettingsFolder();
  if (!own.empty() && own != appPath_) places.push_back(platform::JoinPath(own, kUnsavedNoteName));
  return places;
}

void Launcher::ShowUnsavedNote() {
  for (const auto& place : UnsavedNotePlaces()) {
    auto note = platform::ReadFileBytes(place, storage::kMaxStoredValueBytes);
    if (!note) continue;
    // Shown once: a note that stays would come back at every start, so
    // the user hears of that too.
    std::string text = std::move(*note);
    if (auto removed = platform::RemoveFile(place); !removed) {
      std::fprintf(stderr, "mendle-launch: could not remove %s: %s\n", place.c_str(),
                   removed.error.c_str());
      text += platform::Tr("\n\n(このお知らせを消せませんでした: %1)", place);
    }
    os_.dialogs.MessageBox(text, kTitle, platform::MessageButtons::Ok);
  }
}

void Launcher::ShowTooLargeFiles() {
  const auto files = TooLargeFiles();
  if (files.empty()) return;
  std::string text = platform::Tr(
      "次のファイルは大きすぎて読み込めませんでした。ファイルはそのまま残し、書き換えません。\n");
  for (const auto& file : files) text += "\n" + file;
  os_.dialogs.MessageBox(text, kTitle, platform::MessageButtons::Ok);
}

void Launcher::LeaveUnsavedNote(const std::string& text) {
  for (const auto& place : UnsavedNotePlaces()) {
    if (place != AppFile(kUnsavedNoteName) &&
        !platform::MakeFolders(os_.process.UserSettingsFolder()))
      continue;
    if (platform::WriteFileAtomically(place, text, fileSeam_)) return;
  }
  std::fprintf(stderr, "mendle-launch: could not leave a note of the failed save either\n");
}

bool Launcher::Start() {
  const auto folder = ChooseSettingsFolder(appPath_, os_.process.UserSettingsFolder(), fileSeam_);
  appPath_ = folder.folder;
  if (!TakeFolder()) return false;
  RemoveStaleTemporaries();
  os_.process.onTerminate = [this] { Unload(EndReason::Session); };
  os_.process.onAbruptEnd = [this] { SaveAbruptly(); };
  form1_ = std::make_unique<bar::Bar>(os_, *this);
  autoHide_ = std::make_unique<autohide::AutoHide>(os_, *this);
  ReadSettings();
  ReadAndApplyStoredSkin();
  MessageWindow().Show();
  ReadSlots();
  form1_->Place();
  form1_->BringToFront();
  form1_->ShowFirstGroup();
  ShowUnsavedNote();
  ShowTooLargeFiles();
  os_.screen.onFullScreenChange = [this] { FullScreenChanged(); };
  FullScreenChanged();
  os_.screen.onChanged = [this] { FollowScreen(); };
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
      os_.dialogs.MessageBox(failed, kTitle, platform::MessageButtons::Ok);
    else
      LeaveUnsavedNote(failed);
  }
  os_.sound.Play(DataFile("noroi.wav"), platform::SoundMode::Wait);
  os_.process.ExitNow();
}

void Launcher::SaveAbruptly() {
  if (unloading_) return;
  unloading_ = true;
  const std::string failed = SaveWhatOutlivesTheRun();
  if (!failed.empty()) LeaveUnsavedNote(failed);
}

}  // namespace app
