// SPDX-License-Identifier: MIT
#pragma once

#include <cstddef>
#include <deque>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "fake/fake_input.h"
#include "platform/dialogs.h"

namespace fake {

// Modal dialogs and menus answered from scripts. Each kind has its own
// queue of answers, taken in order, one per call; every call is recorded
// with the answer it got. An answer may be a value or a function, which
// runs inside the modal call (the dialog is open meanwhile: modalDepth()
// is above 0) so a test can act while it is showing, and whose result is
// the answer.
//
// With its queue empty a call is answered as a user who closes it would:
// a Yes/No box with No, an OK box with OK, the open dialog with cancel, a
// menu with dismissal. A scripted answer that the dialog cannot give (Yes
// or No to an OK box, OK to a Yes/No box, a menu row that does not exist)
// throws std::logic_error: the script no longer matches what the program
// does.
class FakeDialogs : public platform::Dialogs {
 public:
  struct MessageBoxCall {
    std::string text;
    std::string title;
    platform::MessageButtons buttons = platform::MessageButtons::Ok;
    platform::MessageAnswer answer = platform::MessageAnswer::Ok;
    bool scripted = false;  // false: answered by the empty-queue default
    long sequence = 0;      // order among all dialog calls, from 1
  };
  struct OpenFileCall {
    std::string title;
    std::vector<platform::FileFilter> filters;
    std::optional<std::string> answer;
    bool scripted = false;
    long sequence = 0;
  };
  struct PopupMenuCall {
    std::vector<std::string> items;
    platform::Point pointer;  // where the menu opened
    std::optional<int> answer;
    bool scripted = false;
    long sequence = 0;
  };

  using MessageBoxScript = std::function<platform::MessageAnswer(const MessageBoxCall&)>;
  using OpenFileScript = std::function<std::optional<std::string>(const OpenFileCall&)>;
  using PopupMenuScript = std::function<std::optional<int>(const PopupMenuCall&)>;

  // The input tells where the pointer is when a menu opens; it may be null.
  explicit FakeDialogs(const FakeInput* input = nullptr) : input_(input) {}

  void AnswerMessageBox(platform::MessageAnswer answer);
  void AnswerMessageBox(MessageBoxScript script);
  // A path, or std::nullopt for cancel.
  void AnswerOpenFile(std::optional<std::string> path);
  void AnswerOpenFile(OpenFileScript script);
  // A row index, or std::nullopt for a dismissed menu.
  void AnswerPopupMenu(std::optional<int> row);
  void AnswerPopupMenu(PopupMenuScript script);
  // Answers the next menu with the row that shows exactly this text; a
  // menu without it throws std::logic_error.
  void AnswerPopupMenuItem(const std::string& itemText);

  platform::MessageAnswer MessageBox(const std::string& text, const std::string& title,
                                     platform::MessageButtons buttons) override;
  std::optional<std::string> OpenFile(const std::string& title,
                                      const std::vector<platform::FileFilter>& filters) override;
  std::optional<int> PopupMenu(const std::vector<std::string>& items) override;

  const std::vector<MessageBoxCall>& messageBoxes() const { return messageBoxes_; }
  const std::vector<OpenFileCall>& openFiles() const { return openFiles_; }
  const std::vector<PopupMenuCall>& popupMenus() const { return popupMenus_; }
  // Dialog calls of every kind so far.
  long callCount() const { return sequence_; }
  // Dialogs open right now (a script that opens another nests them).
  int modalDepth() const { return depth_; }
  // Scripted answers not used yet, of every kind.
  std::size_t pendingAnswers() const {
    return messageBoxScripts_.size() + openFileScripts_.size() + popupMenuScripts_.size();
  }

 private:
  const FakeInput* input_;
  std::deque<MessageBoxScript> messageBoxScripts_;
  std::deque<OpenFileScript> openFileScripts_;
  std::deque<PopupMenuScript> popupMenuScripts_;
  std::vector<MessageBoxCall> messageBoxes_;
  std::vector<OpenFileCall> openFiles_;
  std::vector<PopupMenuCall> popupMenus_;
  long sequence_ = 0;
  int depth_ = 0;
};

}  // namespace fake
