// SPDX-License-Identifier: MIT
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "platform/files.h"

namespace bar {

// What the bar window needs from the rest of the launcher, which implements
// it. Everything the bar asks of another window goes through here.
class BarHost {
 public:
  virtual ~BarHost() = default;

  // The message window back at full width with the title, and the hint
  // naming the file that path would open (an empty path: no file).
  virtual void ExpandMessage() = 0;
  virtual void ShowOpenHint(const std::string& path) = 0;
  // The hint of a slot whose target path names nothing now.
  virtual void ShowMissingHint(const std::string& path) = 0;
  // Hides the drop-down menu when it is open.
  virtual void HideMenu() = 0;
  // Opens the drop-down menu under the logo, as the pointer resting there
  // does (a screen reader pressed the logo). The bar and the menu stay
  // down until the reader opens a slot or runs a row (EndReaderVisit), or
  // the pointer comes and goes.
  virtual void OpenMainMenu() = 0;
  virtual void EndReaderVisit() {}
  // Opens a context menu at the pointer and waits until it has closed: the
  // index of the chosen item, or nothing.
  virtual std::optional<int> OpenContextMenu(const std::vector<std::string>& items) = 0;
  virtual void ShowSkinChooser(bool fromMenu) = 0;
  virtual void ShowAboutWindow() = 0;

  // Whether the groups' images are kept in files between runs.
  virtual bool ImageCacheEnabled() const = 0;
  // A file the launcher writes (the group images), and one it ships (the
  // closing sound).
  virtual std::string AppFile(const std::string& name) const = 0;
  virtual std::string DataFile(const std::string& name) const = 0;
  // What the writes go through; none writes the files directly.
  virtual const platform::FileSeam* WriteSeam() const = 0;

  // Escape, or a launch from the keyboard, after the shortcut brought the
  // bar down for the keys: the focus goes back and the bar is no longer
  // held down. Nothing when the keys came in another way.
  virtual void EndKeyboardVisit() {}
  // The bar lost the focus to another program during such a visit: it is
  // no longer held down, and the focus stays where the user put it.
  virtual void DropKeyboardVisit() {}

  // Closing Bar is its unload handler, which ends the program; Closing
  // tells that it has begun (a dialog may return after it).
  virtual void Unload() = 0;
  virtual bool Closing() const = 0;
};

}  // namespace bar
