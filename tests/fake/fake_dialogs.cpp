// SPDX-License-Identifier: MIT
#include "fake/fake_dialogs.h"

#include <stdexcept>
#include <utility>

namespace fake {

namespace {

using platform::MessageAnswer;
using platform::MessageButtons;

// Counts the dialog as open for as long as the modal call runs.
class ModalScope {
 public:
  explicit ModalScope(int& depth) : depth_(depth) { ++depth_; }
  // Runs also when a script throws, so the count of open dialogs stays right. Nested dialogs raise
  // it to 2 and more.
  ~ModalScope() { --depth_; }
  ModalScope(const ModalScope&) = delete;
  ModalScope& operator=(const ModalScope&) = delete;

 private:
  int& depth_;
};

bool Answerable(MessageButtons buttons, MessageAnswer answer) {
  if (buttons == MessageButtons::Ok) return answer == MessageAnswer::Ok;
  return answer == MessageAnswer::Yes || answer == MessageAnswer::No;
}

template <class Script>
Script TakeFront(std::deque<Script>& queue) {
  // The script leaves the queue before it runs, so a dialog opened from within it takes the next
  // script, not the same one again.
  Script script = std::move(queue.front());
  queue.pop_front();
  return script;
}

}  // namespace

void FakeDialogs::AnswerMessageBox(MessageAnswer answer) {
  messageBoxScripts_.push_back([answer](const MessageBoxCall&) { return answer; });
}

void FakeDialogs::AnswerMessageBox(MessageBoxScript script) {
  messageBoxScripts_.push_back(std::move(script));
}

void FakeDialogs::AnswerOpenFile(std::optional<std::string> path) {
  openFileScripts_.push_back([path](const OpenFileCall&) { return path; });
}

void FakeDialogs::AnswerOpenFile(OpenFileScript script) {
  openFileScripts_.push_back(std::move(script));
}

void FakeDialogs::AnswerPopupMenu(std::optional<int> row) {
  popupMenuScripts_.push_back([row](const PopupMenuCall&) { return row; });
}

void FakeDialogs::AnswerPopupMenu(PopupMenuScript script) {
  popupMenuScripts_.push_back(std::move(script));
}

void FakeDialogs::AnswerPopupMenuItem(const std::string& itemText) {
  // The text is looked up only when the menu opens, as its items are not known earlier. The first
  // match wins.
  popupMenuScripts_.push_back([itemText](const PopupMenuCall& call) -> std::optional<int> {
    for (std::size_t row = 0; row < call.items.size(); ++row)
      if (call.items[row] == itemText) return static_cast<int>(row);
    throw std::logic_error("the menu has no item \"" + itemText + "\"");
  });
}

MessageAnswer FakeDialogs::MessageBox(const std::string& text, const std::string& title,
                                      MessageButtons buttons) {
  ModalScope open(depth_);
  // An index stays valid when a nested dialog appends to the list, where a reference could dangle.
  const std::size_t index = messageBoxes_.size();
  // The sequence number is shared by all three kinds of dialog, so their calls can be put in one
  // order.
  MessageBoxCall call{text, title, buttons, MessageAnswer::Ok, false, ++sequence_};
  // An unscripted question gets No, so nothing is confirmed unless a test asks for it.
  MessageAnswer answer = buttons == MessageButtons::YesNo ? MessageAnswer::No : MessageAnswer::Ok;
  messageBoxes_.push_back(call);
  if (!messageBoxScripts_.empty()) {
    MessageBoxScript script = TakeFront(messageBoxScripts_);
    answer = script(call);
    if (!Answerable(buttons, answer))
      throw std::logic_error("scripted answer that the message box \"" + text + "\" cannot give");
    messageBoxes_[index].scripted = true;
  }
  messageBoxes_[index].answer = answer;
  return answer;
}

std::optional<std::string> FakeDialogs::OpenFile(const std::string& title,
                                                 const std::vector<platform::FileFilter>& filters) {
  ModalScope open(depth_);
  const std::size_t index = openFiles_.size();
  OpenFileCall call{title, filters, std::nullopt, false, ++sequence_};
  // Stays empty without a script, which reads as a cancelled dialog.
  std::optional<std::string> answer;
  openFiles_.push_back(call);
  if (!openFileScripts_.empty()) {
    OpenFileScript script = TakeFront(openFileScripts_);
    answer = script(call);
    openFiles_[index].scripted = true;
  }
  openFiles_[index].answer = answer;
  return answer;
}

std::optional<int> FakeDialogs::PopupMenu(const std::vector<std::string>& items) {
  ModalScope open(depth_);
  const std::size_t index = popupMenus_.size();
  PopupMenuCall call{items, input_ ? input_->pointer() : platform::Point{}, std::nullopt, false,
                     ++sequence_};
  std::optional<int> answer;
  popupMenus_.push_back(call);
  if (!popupMenuScripts_.empty()) {
    PopupMenuScript script = TakeFront(popupMenuScripts_);
    answer = script(call);
    // An empty answer passes as a dismissed menu; a menu of 3 items takes rows 0 to 2.
    if (answer && (*answer < 0 || *answer >= static_cast<int>(items.size())))
      throw std::logic_error("scripted menu row " + std::to_string(*answer) + " of a menu of " +
                             std::to_string(items.size()) + " items");
    popupMenus_[index].scripted = true;
  }
  popupMenus_[index].answer = answer;
  return answer;
}

}  // namespace fake
