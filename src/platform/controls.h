// SPDX-License-Identifier: MIT
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/surface.h"

namespace platform {

// Form controls of a window. Bounds are in twips relative to the window's
// client area. Events are delivered on the user-interface thread.
class Control {
 public:
  virtual ~Control() = default;
  virtual void SetBounds(int left, int top, int width, int height) = 0;
  virtual void SetToolTip(const std::string& text) = 0;
};

class Label : public Control {
 public:
  virtual void SetText(const std::string& text) = 0;
  virtual std::string Text() const = 0;
};

class Button : public Control {
 public:
  // "&a" marks the access key, as in "了解 (&a)".
  virtual void SetText(const std::string& text) = 0;
  std::function<void()> onClick;
};

class CheckBox : public Control {
 public:
  virtual void SetText(const std::string& text) = 0;
  virtual void SetChecked(bool checked) = 0;
  virtual bool Checked() const = 0;
  std::function<void()> onClick;
};

// A combo box with an editable text field and a drop-down list whose rows
// carry an integer each.
class ComboBox : public Control {
 public:
  virtual void AddItem(const std::string& text, int itemData) = 0;
  virtual void SetText(const std::string& text) = 0;
  virtual std::string Text() const = 0;
  virtual int ListIndex() const = 0;  // -1 when no row is selected
  virtual int ItemData(int row) const = 0;
  // A row was chosen from the list (not text typed into the field).
  std::function<void()> onListChoice;
};

class TextBox : public Control {
 public:
  virtual void SetText(const std::string& text) = 0;
  virtual std::string Text() const = 0;
  virtual void SetBackColor(Color color) = 0;
  virtual void SetBorder(bool border) = 0;
};

// The names of the files of some folders that match a pattern: each
// folder's in turn, a name that an earlier folder listed only once.
class FileList : public Control {
 public:
  virtual void SetFolders(const std::vector<std::string>& folders, const std::string& pattern) = 0;
  void SetFolder(const std::string& folder, const std::string& pattern) {
    SetFolders({folder}, pattern);
  }
  virtual int Count() const = 0;
  virtual std::string Item(int row) const = 0;
  virtual int ListIndex() const = 0;  // -1 when nothing is selected
  std::function<void()> onClick;
  std::function<void()> onDoubleClick;
};

// An image with a single border that takes the size of its picture.
class ImageBox : public Control {
 public:
  virtual void SetPicture(const std::optional<Surface>& picture) = 0;
};

class Controls {
 public:
  virtual ~Controls() = default;
  virtual std::unique_ptr<Label> CreateLabel() = 0;
  virtual std::unique_ptr<Button> CreateButton() = 0;
  virtual std::unique_ptr<CheckBox> CreateCheckBox() = 0;
  virtual std::unique_ptr<ComboBox> CreateComboBox() = 0;
  virtual std::unique_ptr<TextBox> CreateTextBox() = 0;
  virtual std::unique_ptr<FileList> CreateFileList() = 0;
  virtual std::unique_ptr<ImageBox> CreateImageBox() = 0;
};

}  // namespace platform
