// SPDX-License-Identifier: MIT
// The screens change under a running launcher: the bar, the message window
// and the tabs take the width and places start-up would give them on the
// new primary screen, the group images are drawn again at that width, and
// nothing is written.
#include <gtest/gtest.h>

#include <filesystem>
#include <set>
#include <string>

#include "app/launcher.h"
#include "app/switch_group.h"
#include "autohide/auto_hide.h"
#include "bar/bar.h"
#include "bar/slot_table.h"
#include "fake/fake_platform.h"
#include "message/group_tab.h"
#include "message/message_window.h"

namespace {

constexpr int kTw = platform::kTwipsPerPixel;
constexpr platform::Color kIcon = platform::Rgb(200, 40, 40);
constexpr int kFarSlot = 40;  // at x 1344, only on a screen wider than 1440 px

struct World {
  explicit World(int width) : os(dir.path(), width, 768) {
    std::string slots;
    for (int g = 0; g < bar::kGroups; ++g)
      for (int s = 0; s < bar::kSlotsPerGroup; ++s)
        slots += (g == 0 && s == kFarSlot) || (g == 1 && s == 2) ? "\"/opt/tool\"\r\n" : "\"\"\r\n";
    dir.Write("setting.ini", slots);
    os.icons().SetIcon("/opt/tool", kIcon);
    os.input().MovePointer(300, 600);
    launcher.Start();
  }
  const platform::Window& Bar() { return launcher.Bar().Window(); }
  const platform::Window& Msg() { return launcher.MessageWindow().Window(); }
  void RaiseBar() {
    os.clock().AdvanceUntil(
        [this] {
          return Bar().Top() == -480 && !fake::AsFake(launcher.Autohide().SlideTimer()).Enabled();
        },
        2000);
  }
  std::set<std::string> Files() const {
    std::set<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(dir.path()))
      names.insert(entry.path().filename().string() + ":" +
                   std::to_string(std::filesystem::file_size(entry.path())));
    return names;
  }

  fake::TempDir dir;
  fake::FakePlatform os;
  app::Launcher launcher{os.platform()};
};

TEST(FollowScreen, TheBarAndTheMessageWindowTakeTheNewWidthWhereTheyStand) {
  struct Case {
    int from, to;
    bool up;
  } cases[] = {{1024, 1600, true}, {1024, 1600, false}, {1600, 800, true}, {1280, 1024, false}};
  for (const Case& c : cases) {
    World w(c.from);
    if (c.up) w.RaiseBar();
    const int top = w.Bar().Top();
    w.os.ChangeScreen(c.to, 768);
    const std::string name =
        std::to_string(c.from) + " to " + std::to_string(c.to) + (c.up ? ", up" : ", down");
    EXPECT_EQ(w.Bar().Left(), 0) << name;
    EXPECT_EQ(w.Bar().Top(), top) << name;
    EXPECT_EQ(w.Bar().Width(), (c.to - 64) * kTw) << name;
    EXPECT_EQ(w.launcher.Bar().Picbar().Width(), c.to - 64) << name;
    EXPECT_EQ(w.launcher.Bar().Picbarss(0).Width(), c.to - 64) << name;
    // Under the bar, from the new screen's middle.
    EXPECT_EQ(w.Msg().Left(), c.to * kTw / 2) << name;
    EXPECT_EQ(w.Msg().Top(), top + 480) << name;
    // The far slot shows its icon where the new width reaches it, on the
    // bar and in the group image; elsewhere the bar ends before it.
    const bool farShown = bar::slotX(kFarSlot) + bar::kSlotSize <= c.to - 64;
    if (farShown) {
      EXPECT_EQ(w.launcher.Bar().Picbar().Pixel(bar::slotX(kFarSlot) + 15, 15), kIcon) << name;
      EXPECT_EQ(w.launcher.Bar().Picbarss(0).Pixel(bar::slotX(kFarSlot) + 15, 15), kIcon) << name;
    }
    // The slide goes on from where the bar stands, to the new places.
    w.os.mouse().MoveTo(c.to / 2 + 10, 0);
    w.os.clock().AdvanceUntil([&] { return w.Bar().Top() == 0; }, 2000);
    EXPECT_EQ(w.Msg().Top(), 480) << name;
  }
}

TEST(FollowScreen, GroupsDrawnSoFarAreDrawnAgainAndNothingIsWritten) {
  World w(1024);
  w.launcher.Bar().SetCurrentGroup(1);
  w.launcher.SwitchGroup(app::SwitchOrigin::Menu);
  w.launcher.Bar().SetCurrentGroup(0);
  w.launcher.SwitchGroup(app::SwitchOrigin::Menu);
  const auto files = w.Files();
  const std::string slots = *w.dir.Read("setting.ini");
  w.os.ChangeScreen(1600, 900);
  EXPECT_EQ(w.launcher.Bar().Picbarss(1).Width(), 1536);
  EXPECT_EQ(w.launcher.Bar().Picbarss(1).Pixel(bar::slotX(2) + 15, 15), kIcon);
  // A group never shown waits for its first show, as at start-up.
  EXPECT_FALSE(w.launcher.Bar().GroupDrawn(2));
  EXPECT_EQ(w.launcher.Bar().CurrentGroup(), 0);
  EXPECT_EQ(w.Files(), files);
  EXPECT_EQ(*w.dir.Read("setting.ini"), slots);
}

TEST(FollowScreen, TheTabsStandFromTheNewQuarterAtTheirTops) {
  World w(1024);
  w.launcher.ToggleSelectThree();
  int tops[message::kTabs];
  for (int i = 0; i < message::kTabs; ++i) tops[i] = w.launcher.Tab(i).Window().Top();
  w.os.ChangeScreen(1920, 1080);
  for (int i = 0; i < message::kTabs; ++i) {
    EXPECT_EQ(w.launcher.Tab(i).Window().Left(), 1920 * kTw / 4 + i * message::kTabWidth) << i;
    EXPECT_EQ(w.launcher.Tab(i).Window().Top(), tops[i]) << i;
  }
}

}  // namespace
