// SPDX-License-Identifier: MIT
#include "fake/fake_controls.h"

#include <algorithm>
#include <filesystem>
#include <stdexcept>
#include <system_error>

#include "fake/fake_windows.h"
#include "fake/temp_dir.h"
#include "platform/name_pattern.h"

namespace fake {

namespace {

// Handlers run from a copy: a click may close the window and so destroy
// the control whose handler is running.
void Run(FakeClock& clock, const std::function<void()>& handler) {
  // Without a handler no scope opens either, so the clock's before and after hooks do not run for
  // this event.
  if (!handler) return;
  std::function<void()> copy = handler;
  // Holds back timer ticks while the handler runs. Closing the outermost scope runs the clock's
  // after-handlers hook.
  FakeClock::HandlerScope scope(clock);
  copy();
}

}  // namespace

FakeControl::FakeControl(WindowHandle window) : window_(std::move(window)) {
  if (FakeWindow* w = *window_) w->controls_.push_back(this);
}

FakeControl::~FakeControl() {
  // A null handle means the window went first and its list with it, so there is nothing to leave.
  if (FakeWindow* w = *window_) {
    auto& controls = w->controls_;
    controls.erase(std::remove(controls.begin(), controls.end(), this), controls.end());
  }
}

// Dereferences the window unchecked, so callers test Usable first.
FakeClock& FakeControl::Clock() const {
  return window()->system().clock();
}

bool FakeControl::Usable() const {
  FakeWindow* w = window();
  return w != nullptr && w->Visible() && !w->system().clock().halted();
}

bool FakeButton::Click() {
  if (!Usable()) return false;
  Run(Clock(), onClick);
  return true;
}

bool FakeCheckBox::Click() {
  if (!Usable()) return false;
  checked_ = !checked_;
  Run(Clock(), onClick);
  return true;
}

void FakeComboBox::AddItem(const std::string& text, int itemData) {
  rows_.push_back({text, itemData});
}

void FakeComboBox::SetText(const std::string& text) {
  text_ = text;
  // With "A" selected, setting "A" again keeps the row, while "B" drops the selection to -1, even
  // if another row reads "B".
  if (listIndex_ >= 0 && rows_[static_cast<std::size_t>(listIndex_)].text != text) listIndex_ = -1;
}

int FakeComboBox::ItemData(int row) const {
  if (row < 0 || row >= static_cast<int>(rows_.size()))
    throw std::out_of_range("FakeComboBox::ItemData of a row that does not exist");
  return rows_[static_cast<std::size_t>(row)].itemData;
}

bool FakeComboBox::ChooseRow(int row) {
  if (!Usable() || row < 0 || row >= static_cast<int>(rows_.size())) return false;
  listIndex_ = row;
  text_ = rows_[static_cast<std::size_t>(row)].text;
  Run(Clock(), onListChoice);
  return true;
}

bool FakeComboBox::ChooseRow(const std::string& text) {
  // The first of several rows with the same text wins.
  for (std::size_t row = 0; row < rows_.size(); ++row)
    if (rows_[row].text == text) return ChooseRow(static_cast<int>(row));
  return false;
}

bool FakeComboBox::TypeText(const std::string& text) {
  if (!Usable()) return false;
  SetText(text);
  return true;
}

bool FakeTextBox::TypeText(const std::string& text) {
  if (!Usable()) return false;
  text_ = text;
  return true;
}

void FakeFileList::SetFolders(const std::vector<std::string>& folders, const std::string& pattern) {
  folders_ = folders;
  pattern_ = pattern;
  names_.clear();
  // The old row number means nothing in the new list, so the selection is dropped, without an
  // onClick.
  listIndex_ = -1;
  for (const std::string& folder : folders) {
    std::vector<std::string> own;
    std::error_code error;
    // The error code overloads keep a missing or unreadable folder from throwing; the listing just
    // moves on to the next folder.
    for (std::filesystem::directory_iterator it(FsPath(folder), error), end; !error && it != end;
         it.increment(error)) {
      std::error_code typeError;
      if (!it->is_regular_file(typeError)) continue;
      std::string name = Utf8Of(it->path().filename());
      if (name.empty() || name.front() == '.' || !platform::MatchesNamePattern(name, pattern))
        continue;
      // Compares with the names of earlier folders, so a name found in two folders is listed once,
      // at the earlier one's place.
      if (std::find(names_.begin(), names_.end(), name) != names_.end()) continue;
      own.push_back(name);
    }
    // Sorts each folder on its own, so the whole list is not in one order: folders holding b, c
    // and then a, b give b, c, a.
    std::sort(own.begin(), own.end(), platform::FileNameLess);
    names_.insert(names_.end(), own.begin(), own.end());
  }
}

std::string FakeFileList::Item(int row) const {
  if (row < 0 || row >= Count())
    throw std::out_of_range("FakeFileList::Item of a row that does not exist");
  return names_[static_cast<std::size_t>(row)];
}

int FakeFileList::RowOf(const std::string& name) const {
  auto found = std::find(names_.begin(), names_.end(), name);
  // The -1 for an unknown name makes ClickRow refuse it and return false.
  return found == names_.end() ? -1 : static_cast<int>(found - names_.begin());
}

bool FakeFileList::ClickRow(int row) {
  if (!Usable() || row < 0 || row >= Count()) return false;
  listIndex_ = row;
  Run(Clock(), onClick);
  return true;
}

bool FakeFileList::ClickRow(const std::string& name) {
  return ClickRow(RowOf(name));
}

bool FakeFileList::DoubleClickRow(int row) {
  // The first click's handler may close the window and destroy this list.
  std::function<void()> doubleClick = onDoubleClick;
  // A copy of the handle outlives this list, so the window can still be checked after the first
  // click.
  WindowHandle window = handle();
  if (!ClickRow(row)) return false;
  // Still true, because the first click was delivered; only the second finds no visible window.
  if (*window == nullptr || !(*window)->Visible()) return true;
  // Takes the clock from the window, not from Clock(), because this list may be gone by now.
  Run((*window)->system().clock(), doubleClick);
  return true;
}

bool FakeFileList::DoubleClickRow(const std::string& name) {
  return DoubleClickRow(RowOf(name));
}

std::unique_ptr<platform::Label> FakeControls::CreateLabel() {
  return std::make_unique<FakeLabel>(window_);
}
std::unique_ptr<platform::Button> FakeControls::CreateButton() {
  return std::make_unique<FakeButton>(window_);
}
std::unique_ptr<platform::CheckBox> FakeControls::CreateCheckBox() {
  return std::make_unique<FakeCheckBox>(window_);
}
std::unique_ptr<platform::ComboBox> FakeControls::CreateComboBox() {
  return std::make_unique<FakeComboBox>(window_);
}
std::unique_ptr<platform::TextBox> FakeControls::CreateTextBox() {
  return std::make_unique<FakeTextBox>(window_);
}
std::unique_ptr<platform::FileList> FakeControls::CreateFileList() {
  return std::make_unique<FakeFileList>(window_);
}
std::unique_ptr<platform::ImageBox> FakeControls::CreateImageBox() {
  return std::make_unique<FakeImageBox>(window_);
}

}  // namespace fake
