// SPDX-License-Identifier: MIT
// The hide and slide over a stand-in host that holds only the places of the
// windows it moves and records the operations it is asked for: no window
// and no launcher.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "autohide/auto_hide.h"
#include "autohide/autohide_host.h"
#include "fake/fake_platform.h"

namespace autohide {
namespace {

class PlacesHost : public AutohideHost {
 public:
  WindowPlace BarPlace() const override { return bar; }
  std::optional<WindowPlace> MessagePlace() const override { return message; }
  std::optional<WindowPlace> TabPlace(int g) const override {
    return tabs.at(static_cast<std::size_t>(g));
  }
  WindowPlace MenuPlace() const override { return menu; }
  bool SelectThreeMode() const override { return selectThree; }
  bool FullScreenActive() const override { return false; }
  void RecheckFullScreen() override {}
  bool FullScreenAnnounced() const override { return true; }
  int AppearSpeed() const override { return speed; }
  int CurrentGroup() const override { return group; }
  void MoveBar(int top) override { bar.top = top; }
  void MoveMessage(int top) override { message->top = top; }
  void MoveTab(int g, int top) override { tabs.at(static_cast<std::size_t>(g))->top = top; }
  void BringBarToFront() override { calls.push_back("front"); }
  void ShowMainMenu() override {
    calls.push_back("show menu");
    menu.visible = true;
  }
  void HideMenus() override {
    calls.push_back("hide menu");
    menu.visible = false;
  }
  void SwitchToTab(int g) override {
    calls.push_back("tab " + std::to_string(g));
    group = g;
  }
  void StepLogo() override { calls.push_back("logo"); }
  void CatchUpLogo() override {}
  void RestLogoWhileHidden() override {}
  bool CollapsePollRunning() const override { return false; }
  bool CollapsePollAsleep() const override { return false; }
  void SleepCollapsePoll() override {}
  void WakeCollapsePoll() override {}
  bool CollapseKeepsExpandedAt(platform::Point) const override { return false; }

  WindowPlace bar{0, 0, 14400, 480, true};
  std::optional<WindowPlace> message = WindowPlace{7680, 480, 3345, 675, true};
  std::array<std::optional<WindowPlace>, kTabs> tabs;
  WindowPlace menu{0, 0, 3135, 3840, false};
  bool selectThree = false;
  int speed = 16;
  int group = 0;
  std::vector<std::string> calls;
};

struct Stand {
  fake::TempDir dir;
  fake::FakePlatform os{dir.path()};
  PlacesHost host;
  AutoHide autoHide{os.platform(), host};
};

TEST(AutohideHost, TheSlideMovesTheBarAndCarriesTheMessageWindow) {
  Stand s;
  s.autoHide.StartSlide(kRaise);
  EXPECT_TRUE(s.autoHide.SlideTimer().Enabled());
  std::vector<int> barTops, msgTops;
  for (int k = 0; k < 3; ++k) {
    s.autoHide.SlideTick();
    barTops.push_back(s.host.bar.top);
    msgTops.push_back(s.host.message->top);
  }
  EXPECT_EQ(barTops, (std::vector<int>{-240, -480, -480}));
  EXPECT_EQ(msgTops, (std::vector<int>{240, 0, 0}));
  EXPECT_FALSE(s.autoHide.SlideTimer().Enabled());  // stopped at the end

  s.autoHide.StartSlide(kLower);
  s.autoHide.SlideTick();
  EXPECT_EQ(s.host.bar.top, -240);
  EXPECT_EQ(s.host.message->top, 240);
  EXPECT_EQ(s.host.calls, (std::vector<std::string>{"front"}));
}

TEST(AutohideHost, TheReadTakesEveryPlaceFromTheHost) {
  Stand s;
  s.host.tabs[1] = WindowPlace{4500, 0, 1500, 240, true};
  s.host.selectThree = true;
  const PollInputs in = s.autoHide.ReadPollInputs({10, 10});
  EXPECT_EQ(in.pointer, (platform::Point{10, 10}));
  EXPECT_EQ(in.barHeight, 480);
  EXPECT_EQ(in.msgLeft, 7680);
  EXPECT_EQ(in.msgWidth, 3345);
  EXPECT_EQ(in.menuWidth, 3135);
  EXPECT_FALSE(in.menuVisible);
  EXPECT_TRUE(in.selectThreeMode);
  EXPECT_FALSE(in.tabLeft[0].has_value());
  EXPECT_EQ(in.tabLeft[1], 4500);
  EXPECT_EQ(in.tabWidth, 1500);
}

TEST(AutohideHost, ATickOnTheLogoOpensTheMenuAndATouchedTabSwitchesWithALogoStep) {
  Stand s;
  s.os.input().MovePointer(10, 10);
  s.os.clock().Advance(10);
  EXPECT_EQ(s.host.calls, (std::vector<std::string>{"show menu"}));

  Stand t;
  t.host.selectThree = true;
  t.host.bar.top = -480;
  t.host.tabs[2] = WindowPlace{6000, 0, 1500, 240, true};
  t.os.input().MovePointer(420, 0);
  t.os.clock().Advance(10);
  ASSERT_GE(t.host.calls.size(), 2u);
  EXPECT_EQ(t.host.calls[0], "tab 2");
  EXPECT_EQ(t.host.calls[1], "logo");
  EXPECT_TRUE(t.autoHide.SlideTimer().Enabled());
}

TEST(AutohideHost, AHoldKeepsTheBarDownUntilThePointerHasBeenOnIt) {
  Stand s;
  s.host.bar.top = -480;
  s.os.input().MovePointer(300, 600);
  s.autoHide.HoldDown();
  s.os.clock().Advance(400);
  EXPECT_EQ(s.host.bar.top, 0);
  EXPECT_TRUE(s.autoHide.Slide().heldDown);
  s.os.input().MovePointer(300, 10);
  s.os.clock().Advance(10);
  EXPECT_FALSE(s.autoHide.Slide().heldDown);
  s.os.input().MovePointer(300, 600);
  s.os.clock().Advance(400);
  EXPECT_EQ(s.host.bar.top, -480);
}

}  // namespace
}  // namespace autohide
