// SPDX-License-Identifier: MIT
#pragma once

#include <string>
#include <vector>

#include "storage/settings.h"
#include "storage/skin.h"

namespace options {

// What the skin chooser and the settings window need from the rest of the
// launcher. The launcher owns both windows: a close hands them back to it.
class OptionsHost {
 public:
  virtual ~OptionsHost() = default;

  // The settings the settings window edits; they are written at the end.
  virtual storage::Settings& CurrentSettings() = 0;

  // The skins folders the chooser lists, the user's own first.
  virtual std::vector<std::string> SkinFolders() const = 0;
  // The folder a skin file of that name is read from: the first of
  // SkinFolders that holds it, else the last.
  virtual std::string SkinsFolderOf(const std::string& fileName) const = 0;
  // The skin the chooser shows; applying uses what was read into it last.
  virtual storage::SkinRecord& PendingSkin() = 0;
  // Applies PendingSkin, stored under the chooser's selected file name
  // (empty when nothing is selected).
  virtual void ApplySkinFromChooser(const std::string& fileName) = 0;

  // The window asks to be closed; the host destroys it. Nothing of the
  // window may be touched after the call.
  virtual void CloseSkinChooser() = 0;
  virtual void CloseAboutWindow() = 0;
};

}  // namespace options
