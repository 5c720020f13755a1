// SPDX-License-Identifier: MIT
// A stand-in for the rest of the launcher, for tests of the drop-down menu:
// it records each command the menu asks for.
#pragma once

#include <string>
#include <vector>

#include "menu/menu_host.h"

namespace menutest {

class FakeMenuHost : public menu::MenuHost {
 public:
  int CurrentGroup() const override { return group; }
  void SwitchToGroup(int g) override { calls.push_back("group " + std::to_string(g)); }
  void ToggleSelectThree() override { calls.push_back("select three"); }
  void ShowSkinChooser(bool fromMenu) override {
    calls.push_back(fromMenu ? "chooser from the menu" : "chooser");
  }
  void ShowAboutWindow() override { calls.push_back("about"); }
  void ShowTodayFortune() override { calls.push_back("fortune"); }
  void Unload() override {
    calls.push_back("unload");
    closing = true;
  }
  bool Closing() const override { return closing; }

  int group = 1;
  bool closing = false;
  std::vector<std::string> calls;
};

}  // namespace menutest
