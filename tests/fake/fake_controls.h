// SPDX-License-Identifier: MIT
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "platform/controls.h"

namespace fake {

class FakeClock;
class FakeWindow;

// A place and size in twips.
struct Rect {
  int left = 0;
  int top = 0;
  int width = 0;
  int height = 0;
  bool operator==(const Rect&) const = default;
};

// What every fake control keeps, and its tie to its window. The user can
// only act on a control (the Click/Type helpers below) while its window
// exists and shows and the process has not ended; otherwise the helper
// does nothing and returns false.
// Shared by a window and everything made on it; it turns null when the
// window is destroyed, so controls and views never reach a dead window.
using WindowHandle = std::shared_ptr<FakeWindow*>;

class FakeControl {
 public:
  explicit FakeControl(WindowHandle window);
  FakeControl(const FakeControl&) = delete;
  FakeControl& operator=(const FakeControl&) = delete;
  virtual ~FakeControl();

  // Null once the window is gone.
  FakeWindow* window() const { return *window_; }
  const WindowHandle& handle() const { return window_; }
  const Rect& bounds() const { return bounds_; }
  const std::string& toolTip() const { return toolTip_; }

 protected:
  bool Usable() const;
  // Only while the window exists.
  FakeClock& Clock() const;

  Rect bounds_;
  std::string toolTip_;

 private:
  WindowHandle window_;
};

template <class Interface>
class FakeControlOf : public Interface, public FakeControl {
 public:
  explicit FakeControlOf(WindowHandle window) : FakeControl(std::move(window)) {}
  void SetBounds(int left, int top, int width, int height) override {
    bounds_ = {left, top, width, height};
  }
  void SetToolTip(const std::string& text) override { toolTip_ = text; }
};

class FakeLabel : public FakeControlOf<platform::Label> {
 public:
  using FakeControlOf::FakeControlOf;
  void SetText(const std::string& text) override { text_ = text; }
  std::string Text() const override { return text_; }

 private:
  std::string text_;
};

class FakeButton : public FakeControlOf<platform::Button> {
 public:
  using FakeControlOf::FakeControlOf;
  void SetText(const std::string& text) override { text_ = text; }
  const std::string& text() const { return text_; }
  // The user clicks the button: onClick runs.
  bool Click();

 private:
  std::string text_;
};

// SetChecked changes the mark without an onClick; only the user's click
// (Click) reports one, after toggling the mark.
class FakeCheckBox : public FakeControlOf<platform::CheckBox> {
 public:
  using FakeControlOf::FakeControlOf;
  void SetText(const std::string& text) override { text_ = text; }
  const std::string& text() const { return text_; }
  void SetChecked(bool checked) override { checked_ = checked; }
  bool Checked() const override { return checked_; }
  bool Click();

 private:
  std::string text_;
  bool checked_ = false;
};

// The field's text and the selected row are kept apart: choosing a row
// puts its text into the field and selects it; setting or typing a text
// leaves the row selected only while the text is still that row's.
// ItemData of a row that does not exist throws std::out_of_range (a
// fault of the caller that a test must see).
class FakeComboBox : public FakeControlOf<platform::ComboBox> {
 public:
  struct Row {
    std::string text;
    int itemData = 0;
  };

  using FakeControlOf::FakeControlOf;
  void AddItem(const std::string& text, int itemData) override;
  void SetText(const std::string& text) override;
  std::string Text() const override { return text_; }
  int ListIndex() const override { return listIndex_; }
  int ItemData(int row) const override;

  const std::vector<Row>& rows() const { return rows_; }
  // The user picks a row from the list: onListChoice runs.
  bool ChooseRow(int row);
  // The user picks the row with this text; false when there is none.
  bool ChooseRow(const std::string& text);
  // The user types into the field; no event is reported.
  bool TypeText(const std::string& text);

 private:
  std::vector<Row> rows_;
  std::string text_;
  int listIndex_ = -1;
};

class FakeTextBox : public FakeControlOf<platform::TextBox> {
 public:
  using FakeControlOf::FakeControlOf;
  void SetText(const std::string& text) override { text_ = text; }
  std::string Text() const override { return text_; }
  void SetBackColor(platform::Color color) override { backColor_ = color; }
  void SetBorder(bool border) override { border_ = border; }

  platform::Color backColor() const { return backColor_; }
  bool border() const { return border_; }
  bool TypeText(const std::string& text);

 private:
  std::string text_;
  platform::Color backColor_ = platform::kWhite;
  bool border_ = true;
};

// Lists a real folder when SetFolder is called (later changes to the folder
// show only after the next SetFolder). Regular files whose names match the
// pattern, case-insensitively as a Windows file list matches ("*.skin"
// lists "a.SKIN"); several patterns may be given separated by ';'. Hidden
// files (names starting with '.') are left out. Sorted by name, ignoring
// case. Item of a row that does not exist throws std::out_of_range.
class FakeFileList : public FakeControlOf<platform::FileList> {
 public:
  using FakeControlOf::FakeControlOf;
  void SetFolders(const std::vector<std::string>& folders, const std::string& pattern) override;
  int Count() const override { return static_cast<int>(names_.size()); }
  std::string Item(int row) const override;
  int ListIndex() const override { return listIndex_; }

  const std::vector<std::string>& folders() const { return folders_; }
  const std::string& pattern() const { return pattern_; }
  const std::vector<std::string>& names() const { return names_; }
  // The user clicks a row: it becomes selected, then onClick runs.
  bool ClickRow(int row);
  bool ClickRow(const std::string& name);
  // A double click: the first click selects the row and reports onClick,
  // then onDoubleClick runs, as the toolkits deliver it.
  bool DoubleClickRow(int row);
  bool DoubleClickRow(const std::string& name);

 private:
  int RowOf(const std::string& name) const;

  std::vector<std::string> folders_;
  std::string pattern_;
  std::vector<std::string> names_;
  int listIndex_ = -1;
};

class FakeImageBox : public FakeControlOf<platform::ImageBox> {
 public:
  using FakeControlOf::FakeControlOf;
  void SetPicture(const std::optional<platform::Surface>& picture) override { picture_ = picture; }
  const std::optional<platform::Surface>& picture() const { return picture_; }

 private:
  std::optional<platform::Surface> picture_;
};

class FakeControls : public platform::Controls {
 public:
  explicit FakeControls(WindowHandle window) : window_(std::move(window)) {}
  std::unique_ptr<platform::Label> CreateLabel() override;
  std::unique_ptr<platform::Button> CreateButton() override;
  std::unique_ptr<platform::CheckBox> CreateCheckBox() override;
  std::unique_ptr<platform::ComboBox> CreateComboBox() override;
  std::unique_ptr<platform::TextBox> CreateTextBox() override;
  std::unique_ptr<platform::FileList> CreateFileList() override;
  std::unique_ptr<platform::ImageBox> CreateImageBox() override;

 private:
  WindowHandle window_;
};

}  // namespace fake
