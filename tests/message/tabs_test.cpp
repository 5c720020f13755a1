// SPDX-License-Identifier: MIT
// The three group tabs of select-three mode: their windows, the toggle
// with its colours and layout, and the drawing of their labels.
#include "message/tabs.h"

#include <gtest/gtest.h>

#include <array>
#include <memory>
#include <string>
#include <vector>

#include "app/launcher.h"
#include "bar/bar.h"
#include "fake/fake_platform.h"
#include "menu/menu_command.h"
#include "menu/menu_window.h"
#include "message/group_tab.h"
#include "message/message_window.h"

namespace {

using fake::AsFake;
using fake::FakeWindowSystem;

// A distinct text colour, so a test can tell it came from the desktop.
constexpr platform::Color kWindowText = platform::Rgb(10, 20, 30);

struct World {
  explicit World(int screenWidth = 1024) : os(dir.path(), screenWidth, 768) {
    os.windows().SetSystemColor(platform::SystemColor::WindowText, kWindowText);
    launcher.Start();
    launcher.MenuWindow();
  }
  const platform::Window& TabWindow(int i) { return launcher.Tab(i).Window(); }
  const platform::Window& Bar() { return launcher.Bar().Window(); }

  fake::TempDir dir;
  fake::FakePlatform os;
  app::Launcher launcher{os.platform()};
};

// The colours the next three tabs get from a copy of the generator, in
// the order red, green, blue, tab after tab.
std::array<platform::Color, 3> NextTabColors(platform::Random rnd) {
  std::array<platform::Color, 3> colors{};
  for (auto& color : colors) {
    const int r = message::ColorComponent(rnd.Next());
    const int g = message::ColorComponent(rnd.Next());
    const int b = message::ColorComponent(rnd.Next());
    color = platform::Rgb(r, g, b);
  }
  return colors;
}

TEST(TabWindows, AreMadeAtFirstNeedOutsideTheScreenAndTopmost) {
  World w;
  EXPECT_EQ(w.launcher.MadeTab(0), nullptr);
  message::GroupTab& tab = w.launcher.Tab(1);
  EXPECT_EQ(w.launcher.MadeTab(0), nullptr);
  EXPECT_EQ(w.launcher.MadeTab(2), nullptr);
  EXPECT_EQ(&w.launcher.Tab(1), &tab);

  auto& window = AsFake(tab.Window());
  EXPECT_EQ(window.rect(), (fake::Rect{-1500, -150, 1500, 240}));
  EXPECT_EQ(window.options().frame, platform::WindowFrame::None);
  EXPECT_FALSE(window.options().taskbarEntry);
  EXPECT_FALSE(window.options().takesFocusOnShow);
  // Made topmost at creation, which shows it where nobody sees it.
  EXPECT_TRUE(window.topmost());
  EXPECT_TRUE(window.Visible());
  ASSERT_FALSE(w.os.windows().topmostLog().empty());
  EXPECT_EQ(w.os.windows().topmostLog().back().windowId, window.id());
  EXPECT_EQ(w.os.windows().topmostLog().back().flag, 1);
  EXPECT_FALSE(window.focused());

  EXPECT_EQ(tab.Picstring().Width(), 100);
  EXPECT_EQ(tab.Picstring().Height(), 17);
  EXPECT_EQ(tab.Picstring().BackColor(), FakeWindowSystem::kMenuColor);
  EXPECT_EQ(tab.Picstring().Pixel(50, 8), FakeWindowSystem::kMenuColor);
  EXPECT_EQ(tab.Picstring().ForeColor(), kWindowText);
  EXPECT_EQ(AsFake(tab.PicstringView()).bounds(), (fake::Rect{0, 0, 1500, 255}));
}

TEST(ToggleSelectThree, TurningItOnShowsTheTabsInPlaceOfTheMessageWindow) {
  World w;
  w.launcher.Bar().SetCurrentGroup(1);
  // The bar is up: the current tab still goes under where the bar hangs.
  fake::AsFake(w.Bar()).Move(0, -480);
  w.launcher.ToggleSelectThree();

  EXPECT_TRUE(w.launcher.SelectThreeMode());
  EXPECT_EQ(w.launcher.MenuState().menuLabels[3], "セレクトThreeＯＮ！！");
  EXPECT_FALSE(w.launcher.MessageWindow().Window().Visible());
  const int lefts[] = {3840, 5340, 6840};  // 15360 twips / 4, then 1500 apart
  const int tops[] = {0, 480, 0};
  for (int i = 0; i < 3; ++i) {
    EXPECT_TRUE(w.TabWindow(i).Visible()) << i;
    EXPECT_EQ(w.TabWindow(i).Left(), lefts[i]) << i;
    EXPECT_EQ(w.TabWindow(i).Top(), tops[i]) << i;
    EXPECT_EQ(w.TabWindow(i).Width(), 1500) << i;
  }
  // Neighbouring tabs touch: each ends where the next begins.
  EXPECT_EQ(w.TabWindow(0).Left() + w.TabWindow(0).Width(), w.TabWindow(1).Left());

  // The bar is made topmost last, above the tabs at the top edge.
  const auto& log = w.os.windows().topmostLog();
  ASSERT_FALSE(log.empty());
  EXPECT_EQ(log.back().windowId, AsFake(w.Bar()).id());
  EXPECT_EQ(log.back().flag, 1);
  const auto order = w.os.windows().StackingOrder();
  EXPECT_EQ(order.front(), &AsFake(w.Bar()));
}

TEST(ToggleSelectThree, TheTabsStartAtAQuarterOfTheScreenRoundedDown) {
  // 1366 px = 20490 twips; a quarter is 5122.5, taken as 5122.
  World w(1366);
  w.launcher.ToggleSelectThree();
  EXPECT_EQ(w.TabWindow(0).Left(), 5122);
  EXPECT_EQ(w.TabWindow(1).Left(), 6622);
  EXPECT_EQ(w.TabWindow(2).Left(), 8122);
}

TEST(ToggleSelectThree, EveryToggleGivesEveryTabANewRandomColour) {
  World w;
  for (int toggle = 0; toggle < 4; ++toggle) {
    const auto expected = NextTabColors(w.launcher.Rnd());
    w.launcher.ToggleSelectThree();
    for (int i = 0; i < 3; ++i) {
      const message::GroupTab& tab = w.launcher.Tab(i);
      EXPECT_EQ(tab.Picstring().BackColor(), expected[static_cast<std::size_t>(i)])
          << "toggle " << toggle << ", tab " << i;
      // Painted: the corner the label leaves free shows the colour.
      EXPECT_EQ(tab.Picstring().Pixel(99, 16), expected[static_cast<std::size_t>(i)]);
      EXPECT_TRUE(AsFake(tab.PicstringView()).shown() == tab.Picstring());
    }
  }
}

TEST(ToggleSelectThree, TurningItOffLaysOutAndHidesTheTabs) {
  World w;
  w.launcher.ToggleSelectThree();
  w.launcher.Bar().SetCurrentGroup(2);
  w.launcher.ToggleSelectThree();

  EXPECT_FALSE(w.launcher.SelectThreeMode());
  EXPECT_EQ(w.launcher.MenuState().menuLabels[3], "セレクトThreeOFF・・・");
  EXPECT_TRUE(w.launcher.MessageWindow().Window().Visible());
  for (int i = 0; i < 3; ++i) {
    EXPECT_FALSE(w.TabWindow(i).Visible()) << i;
    EXPECT_EQ(w.TabWindow(i).Top(), i == 2 ? 480 : 0) << i;
  }
  // Off, a group switch repaints the labels but moves no tab.
  const std::size_t mark = w.os.text().mark();
  menu::MenuCommand(w.launcher, 0);
  EXPECT_EQ(w.TabWindow(2).Top(), 480);
  EXPECT_EQ(w.TabWindow(0).Top(), 0);
  EXPECT_EQ(w.os.text().TextsOn(w.launcher.Tab(0).Picstring(), mark),
            std::vector<std::string>{"グループ1表示中"});
}

TEST(ToggleSelectThree, ColoursRepeatFromRunToRunUntilAFortuneReseeds) {
  auto firstColors = [](bool fortuneFirst, double secondsSinceMidnight) {
    World w;
    w.os.clock().SetSecondsSinceMidnight(secondsSinceMidnight);
    if (fortuneFirst) menu::MenuCommand(w.launcher, 6);
    w.launcher.ToggleSelectThree();
    std::array<platform::Color, 3> colors{};
    for (int i = 0; i < 3; ++i)
      colors[static_cast<std::size_t>(i)] = w.launcher.Tab(i).Picstring().BackColor();
    return colors;
  };
  // The generator's fixed start: the same colours at any time of day.
  EXPECT_EQ(firstColors(false, 100.5), firstColors(false, 70000.25));
  // After a fortune they come from the clock.
  EXPECT_NE(firstColors(true, 100.5), firstColors(false, 100.5));
  EXPECT_NE(firstColors(true, 100.5), firstColors(true, 70000.25));
}

TEST(ColorComponent, RoundsToTheNearestWithHalvesToEven) {
  struct Case {
    double scaled;  // 255 r, exact for every value here
    int component;
  } cases[] = {{0, 0},       {0.25, 0},    {0.5, 0},      {0.75, 1},    {1.5, 2},
               {2.5, 2},     {3.5, 4},     {126.5, 126},  {127.5, 128}, {127.49, 127},
               {253.5, 254}, {254.5, 254}, {254.51, 255}, {254.99, 255}};
  for (const Case& c : cases)
    EXPECT_EQ(message::ColorComponent(c.scaled / 255), c.component) << c.scaled;
  // The generator's largest value, just below 1.
  EXPECT_EQ(message::ColorComponent(16777215.0 / 16777216.0), 255);
}

TEST(DrawTabs, PrintsEachLabelFromTheCornerOverItsBackground) {
  World w;
  message::GroupTab& tab = w.launcher.Tab(0);
  fake::AsFake(tab.PicstringView()).surface().SetPixel(90, 12, platform::Rgb(1, 2, 3));
  w.launcher.SetMenuLabel(1, "とても長いグループの名前がここにある");
  const std::size_t mark = w.os.text().mark();
  w.launcher.DrawTabs();

  EXPECT_EQ(tab.Picstring().Pixel(90, 12), FakeWindowSystem::kMenuColor);
  for (int i = 0; i < 3; ++i) {
    const auto prints = w.os.text().PrintsOn(w.launcher.Tab(i).Picstring(), mark);
    ASSERT_EQ(prints.size(), 1u) << i;
    EXPECT_EQ(prints[0].text, w.launcher.MenuState().menuLabels[static_cast<std::size_t>(i)]);
    EXPECT_EQ(prints[0].x, 0);
    EXPECT_EQ(prints[0].y, 0);
    EXPECT_EQ(prints[0].color, kWindowText);
    EXPECT_TRUE(AsFake(w.launcher.Tab(i).PicstringView()).shown() == w.launcher.Tab(i).Picstring());
  }
}

TEST(DrawTabs, InTheModeSetsOnlyTheTops) {
  World w;
  w.launcher.ToggleSelectThree();
  fake::AsFake(w.TabWindow(1)).Move(777, 300);
  w.launcher.Bar().SetCurrentGroup(1);
  w.launcher.DrawTabs();
  EXPECT_EQ(w.TabWindow(1).Left(), 777);
  EXPECT_EQ(w.TabWindow(1).Top(), 480);
  EXPECT_EQ(w.TabWindow(0).Top(), 0);
}

}  // namespace
