// SPDX-License-Identifier: MIT
// A stand-in for the rest of the launcher, for tests of one bar window: it
// records what the bar asks of the other windows and answers as told.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "bar/bar_host.h"
#include "platform/files.h"

namespace bartest {

class FakeBarHost : public bar::BarHost {
 public:
  explicit FakeBarHost(std::string folder) : folder_(std::move(folder)) {}

  void ExpandMessage() override { ++expands; }
  void ShowOpenHint(const std::string& path) override { hints.push_back(path); }
  void ShowMissingHint(const std::string& path) override { missingHints.push_back(path); }
  void HideMenu() override { ++menuHides; }
  void OpenMainMenu() override { ++menuOpens; }
  std::optional<int> OpenContextMenu(const std::vector<std::string>& items) override {
    contextMenus.push_back(items);
    return contextMenuAnswer;
  }
  void ShowSkinChooser(bool fromMenu) override { skinChooserOpens.push_back(fromMenu); }
  void ShowAboutWindow() override { ++aboutOpens; }
  bool ImageCacheEnabled() const override { return imageCache; }
  std::string AppFile(const std::string& name) const override {
    return platform::JoinPath(folder_, name);
  }
  std::string DataFile(const std::string& name) const override {
    return platform::JoinPath(folder_, name);
  }
  const platform::FileSeam* WriteSeam() const override { return nullptr; }
  void Unload() override {
    ++unloads;
    closing = true;
  }
  bool Closing() const override { return closing; }

  int expands = 0;
  std::vector<std::string> hints;
  std::vector<std::string> missingHints;
  int menuHides = 0;
  int menuOpens = 0;
  std::vector<std::vector<std::string>> contextMenus;
  std::optional<int> contextMenuAnswer;
  std::vector<bool> skinChooserOpens;
  int aboutOpens = 0;
  bool imageCache = false;
  int unloads = 0;
  bool closing = false;

 private:
  std::string folder_;
};

}  // namespace bartest
