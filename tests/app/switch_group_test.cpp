// SPDX-License-Identifier: MIT
// A group switch from the menu and from a tab: the labels, the menu rows,
// the tabs, the sound and the bar.
#include "app/switch_group.h"

#include <gtest/gtest.h>

#include <array>
#include <memory>
#include <string>
#include <vector>

#include "app/launcher.h"
#include "bar/bar.h"
#include "bar/slot_table.h"
#include "fake/fake_platform.h"
#include "menu/menu_window.h"
#include "message/group_tab.h"
#include "message/tabs.h"
#include "platform/pictures.h"

namespace {

using app::SwitchOrigin;
using fake::FakeWindowSystem;

constexpr std::array<platform::Color, 3> kIconColors{
    platform::Rgb(200, 40, 40), platform::Rgb(40, 160, 40), platform::Rgb(40, 40, 180)};

std::string GroupPath(int g) {
  return "/opt/group" + std::to_string(g) + "/tool";
}

// A started launcher whose groups each hold one program in slot 0, with an
// icon of its own colour, and whose menu window exists as after the first
// poll.
struct World {
  explicit World(bool makeMenu = true, const std::string& settings = "") {
    std::string slots;
    for (int g = 0; g < bar::kGroups; ++g)
      for (int s = 0; s < bar::kSlotsPerGroup; ++s)
        slots += s == 0 ? "\"" + GroupPath(g) + "\"\r\n" : "\"\"\r\n";
    dir.Write("setting.ini", slots);
    if (!settings.empty()) dir.Write("ralo.ini", settings);
    for (int g = 0; g < bar::kGroups; ++g)
      os.icons().SetIcon(GroupPath(g), kIconColors[static_cast<std::size_t>(g)]);
    launcher.Start();
    if (makeMenu) launcher.MenuWindow();
  }

  void SwitchTo(int g, SwitchOrigin origin) {
    launcher.Bar().SetCurrentGroup(static_cast<std::int16_t>(g));
    launcher.SwitchGroup(origin);
  }
  std::vector<std::string> Labels() const {
    return {launcher.MenuState().menuLabels[0], launcher.MenuState().menuLabels[1],
            launcher.MenuState().menuLabels[2]};
  }
  // Inside slot 0 of the bar, clear of its frame.
  platform::Color SlotZero() const { return launcher.Bar().Picbar().Pixel(bar::slotX(0) + 15, 15); }

  fake::TempDir dir;
  fake::FakePlatform os{dir.path()};
  app::Launcher launcher{os.platform()};
};

TEST(SwitchGroup, LabelsAfterASwitchFromEitherOrigin) {
  struct Case {
    SwitchOrigin origin;
    int from;
    int to;
    std::vector<std::string> labels;
  } cases[] = {
      {SwitchOrigin::Menu, 0, 2, {"グループ1", "グループ2", "グループ3表示中"}},
      {SwitchOrigin::Menu, 0, 1, {"グループ1", "グループ2表示中", "グループ3"}},
      {SwitchOrigin::Menu, 2, 0, {"グループ1表示中", "グループ2", "グループ3"}},
      // From a tab the first group's digit is full-width while it is not
      // the current group.
      {SwitchOrigin::Tab, 0, 2, {"グループ１", "グループ2", "グループ3表示中"}},
      {SwitchOrigin::Tab, 0, 1, {"グループ１", "グループ2表示中", "グループ3"}},
      {SwitchOrigin::Tab, 1, 0, {"グループ1表示中", "グループ2", "グループ3"}},
  };
  for (const Case& c : cases) {
    World w;
    if (c.from != 0) w.SwitchTo(c.from, c.origin);
    const std::size_t mark = w.os.text().mark();
    w.SwitchTo(c.to, c.origin);
    const std::string name = std::string(c.origin == SwitchOrigin::Menu ? "menu" : "tab") + " to " +
                             std::to_string(c.to);
    EXPECT_EQ(w.Labels(), c.labels) << name;
    // The tabs print the new labels.
    for (int i = 0; i < 3; ++i)
      EXPECT_EQ(w.os.text().TextsOn(w.launcher.Tab(i).Picstring(), mark),
                std::vector<std::string>{c.labels[static_cast<std::size_t>(i)]})
          << name << ", tab " << i;
  }
}

TEST(SwitchGroup, FromTheMenuRowsShowPlainLabelsAndTheBorderAndTheSoundPlays) {
  World w;
  menu::MenuWindow& popup = w.launcher.MenuWindow();
  const int refreshes = fake::AsFake(popup.picmenuView()).refreshCount();
  const std::size_t mark = w.os.text().mark();
  w.SwitchTo(2, SwitchOrigin::Menu);

  // Rows 0..2 were cleared to the row background and printed in black with
  // the plain labels; the chosen row gets its new label when the menu
  // draws it again.
  const auto prints = w.os.text().PrintsOn(popup.picmenu(), mark);
  ASSERT_EQ(prints.size(), 3u);
  const char* plain[] = {"グループ1", "グループ2", "グループ3"};
  for (int r = 0; r < 3; ++r) {
    const auto& print = prints[static_cast<std::size_t>(r)];
    EXPECT_EQ(print.text, plain[r]);
    EXPECT_EQ(print.x, 36);
    EXPECT_EQ(print.y, 32 * r + 10);
    EXPECT_EQ(print.color, platform::kBlack);
    EXPECT_EQ(popup.picmenu().Pixel(150, 32 * r + 2), FakeWindowSystem::kMenuColor) << r;
  }
  EXPECT_EQ(popup.picmenu().Pixel(150, 32 * 3 + 2), FakeWindowSystem::kButtonFaceColor);
  EXPECT_EQ(popup.picmenu().Pixel(208, 100), platform::kBlack);
  EXPECT_EQ(popup.picmenu().Pixel(207, 100), platform::Rgb(150, 150, 150));
  EXPECT_EQ(popup.picmenu().Pixel(100, 255), platform::kBlack);
  // The menu's own redraw after the command brings it to the screen.
  EXPECT_EQ(fake::AsFake(popup.picmenuView()).refreshCount(), refreshes);

  ASSERT_EQ(w.os.sound().plays().size(), 1u);
  EXPECT_EQ(w.os.sound().plays()[0].path, w.dir.file("noroi.wav"));
  EXPECT_EQ(w.os.sound().plays()[0].mode, platform::SoundMode::Background);
  EXPECT_EQ(w.SlotZero(), kIconColors[2]);
}

TEST(SwitchGroup, FromATabRowsAreRefreshedWithoutBorderOrSound) {
  // The first tab touch may come before the menu window exists.
  World w(/*makeMenu=*/false);
  ASSERT_EQ(w.launcher.MadeMenuWindow(), nullptr);
  const std::size_t mark = w.os.text().mark();
  w.SwitchTo(1, SwitchOrigin::Tab);

  ASSERT_NE(w.launcher.MadeMenuWindow(), nullptr);
  const menu::MenuWindow& popup = *w.launcher.MadeMenuWindow();
  EXPECT_FALSE(popup.Window().Visible());
  EXPECT_EQ(w.os.text().TextsOn(popup.picmenu(), mark),
            (std::vector<std::string>{"グループ１", "グループ2表示中", "グループ3"}));
  for (const auto& print : w.os.text().PrintsOn(popup.picmenu(), mark))
    EXPECT_EQ(print.color, platform::kBlack);
  EXPECT_EQ(popup.picmenu().Pixel(150, 32 + 2), FakeWindowSystem::kMenuColor);
  // No border, but the rows reach the screen.
  EXPECT_EQ(popup.picmenu().Pixel(208, 100), FakeWindowSystem::kButtonFaceColor);
  auto& view = fake::AsFake(popup.picmenuView());
  EXPECT_EQ(view.refreshCount(), 1);
  EXPECT_TRUE(view.shown() == popup.picmenu());

  EXPECT_TRUE(w.os.sound().plays().empty());
  EXPECT_EQ(w.SlotZero(), kIconColors[1]);

  // Later switches draw on the same one menu window.
  w.SwitchTo(2, SwitchOrigin::Tab);
  w.SwitchTo(0, SwitchOrigin::Menu);
  EXPECT_EQ(w.launcher.MadeMenuWindow(), &popup);
}

TEST(SwitchGroup, AGroupIsBuiltOnceAndThenOnlyComposed) {
  World w;
  w.SwitchTo(2, SwitchOrigin::Menu);
  w.SwitchTo(0, SwitchOrigin::Tab);
  EXPECT_EQ(w.SlotZero(), kIconColors[0]);
  w.SwitchTo(2, SwitchOrigin::Menu);
  EXPECT_EQ(w.SlotZero(), kIconColors[2]);
  EXPECT_EQ(w.os.icons().LookupsOf(GroupPath(2)), 1u);
  EXPECT_EQ(w.os.icons().LookupsOf(GroupPath(1)), 0u);
  EXPECT_TRUE(w.launcher.Bar().GroupDrawn(2));
  EXPECT_FALSE(w.launcher.Bar().GroupDrawn(1));
  EXPECT_TRUE(w.launcher.Bar().Picbar() == w.launcher.Bar().Picbarss(2));
}

TEST(SwitchGroup, WithTheCacheOnAGroupComesFromItsFile) {
  const platform::Color cached = platform::Rgb(12, 34, 56);
  World w(true, "\"\"\r\n8\r\n#TRUE#\r\n");
  // Start-up found no files; one appears for group 1 before the switch.
  ASSERT_FALSE(w.launcher.Bar().GroupDrawn(1));
  ASSERT_TRUE(platform::SavePicture(platform::Surface(960, 32, cached), w.dir.file("1.bmp")));
  w.SwitchTo(1, SwitchOrigin::Menu);
  EXPECT_EQ(w.SlotZero(), cached);
  EXPECT_EQ(w.os.icons().LookupsOf(GroupPath(1)), 0u);
}

TEST(SwitchGroup, InSelectThreeModeTheNewGroupsTabHangsUnderTheBar) {
  for (SwitchOrigin origin : {SwitchOrigin::Menu, SwitchOrigin::Tab}) {
    World w;
    w.launcher.ToggleSelectThree();
    ASSERT_EQ(w.launcher.Tab(0).Window().Top(), 480);
    const int left2 = w.launcher.Tab(2).Window().Left();
    w.SwitchTo(2, origin);
    EXPECT_EQ(w.launcher.Tab(0).Window().Top(), 0);
    EXPECT_EQ(w.launcher.Tab(1).Window().Top(), 0);
    EXPECT_EQ(w.launcher.Tab(2).Window().Top(), 480);
    EXPECT_EQ(w.launcher.Tab(2).Window().Left(), left2);
  }
}

}  // namespace
