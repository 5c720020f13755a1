// SPDX-License-Identifier: MIT
#pragma once

#include <optional>
#include <string>
#include <vector>

namespace platform {

enum class MessageButtons { Ok, YesNo };
enum class MessageAnswer { Ok, Yes, No };

struct FileFilter {
  std::string description;  // "すべてのファイル"
  std::string pattern;      // "*.*"
};

// Modal dialogs and menus; each returns when the user has dealt with it.
class Dialogs {
 public:
  virtual ~Dialogs() = default;
  virtual MessageAnswer MessageBox(const std::string& text, const std::string& title,
                                   MessageButtons buttons) = 0;
  // The open dialog: the chosen file's full path, or nothing on cancel.
  virtual std::optional<std::string> OpenFile(const std::string& title,
                                              const std::vector<FileFilter>& filters) = 0;
  // A context menu at the pointer: the index of the chosen item, or
  // nothing when the menu was dismissed.
  virtual std::optional<int> PopupMenu(const std::vector<std::string>& items) = 0;
};

}  // namespace platform
