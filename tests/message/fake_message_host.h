// SPDX-License-Identifier: MIT
// A stand-in for the rest of the launcher, for tests of one message window:
// it records what the window asks and answers as told.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "message/message_host.h"
#include "message/message_window.h"

namespace messagetest {

class FakeMessageHost : public message::MessageHost {
 public:
  bool SelectThreeMode() const override { return selectThree; }
  std::string SkinTitle() const override { return title; }
  const platform::Window* BarWindow() const override { return nullptr; }
  const platform::Window* MenuWindowIfMade() const override { return nullptr; }
  void AfterCollapseTick(const message::CollapseInputs& before) override {
    ticks.push_back(before);
  }
  std::optional<int> OpenContextMenu(const std::vector<std::string>& items) override {
    menus.push_back(items);
    return answer;
  }
  void ShowSkinChooser(bool fromMenu) override { chooserOpens.push_back(fromMenu); }
  void ShowAboutWindow() override { ++aboutOpens; }
  void Unload() override { ++unloads; }
  void PressTab(int g) override { tabPresses.push_back(g); }

  bool selectThree = false;
  std::string title;
  std::vector<message::CollapseInputs> ticks;
  std::vector<std::vector<std::string>> menus;
  std::optional<int> answer;
  std::vector<bool> chooserOpens;
  int aboutOpens = 0;
  int unloads = 0;
  std::vector<int> tabPresses;
};

}  // namespace messagetest
