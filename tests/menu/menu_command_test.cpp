// SPDX-License-Identifier: MIT
// The menu's eight rows and what each one does.
#include "menu/menu_command.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <limits>
#include <string>

#include "app/launcher.h"
#include "autohide/running_launcher.h"
#include "bar/bar.h"
#include "bar/slot_table.h"
#include "fake/fake_platform.h"
#include "menu/menu_window.h"
#include "message/group_tab.h"
#include "message/message_window.h"

namespace {

class MenuCommandTest : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string slots;
    for (int g = 0; g < bar::kGroups; ++g)
      for (int s = 0; s < bar::kSlotsPerGroup; ++s)
        slots += s == 3 ? "\"/opt/tool" + std::to_string(g) + "\"\r\n" : "\"\"\r\n";
    dir.Write("setting.ini", slots);
    for (int g = 0; g < bar::kGroups; ++g)
      os.icons().SetIcon("/opt/tool" + std::to_string(g), platform::Rgb(50 + 60 * g, 90, 70));
    launcher.Start();
    // The first poll makes the menu window; the user opened it.
    fake::AsFake(launcher.MenuWindow().Window()).Show();
  }

  void Choose(int item) { menu::MenuCommand(launcher, static_cast<std::int16_t>(item)); }

  // Everything a command could change that the user would notice.
  struct Snapshot {
    // The labels, flags and pictures show lasting changes. The counts further down catch work that
    // leaves no other trace, such as a sound played or a label printed again in the same place.
    std::array<std::string, menu::kMenuLabels> labels;
    std::int16_t currentGroup;
    bool selectThreeMode;
    bool fortuneTaken;
    platform::Surface picbar;
    platform::Surface picmenu;
    std::size_t prints, plays, windows, dialogs, lookups;
    bool menuVisible, messageVisible, exited;
    bool operator==(const Snapshot&) const = default;
  };
  Snapshot Take() {
    return {launcher.MenuState().menuLabels,
            static_cast<std::int16_t>(launcher.Bar().CurrentGroup()),
            launcher.SelectThreeMode(),
            launcher.FortuneTaken(),
            launcher.Bar().Picbar(),
            launcher.MadeMenuWindow()->picmenu(),
            os.text().prints().size(),
            os.sound().plays().size(),
            os.windows().createdWindows().size(),
            static_cast<std::size_t>(os.dialogs().callCount()),
            os.icons().lookups().size(),
            launcher.MadeMenuWindow()->Window().Visible(),
            launcher.MessageWindow().Window().Visible(),
            os.process().exited()};
  }

  // The order matters: os needs the folder's path and launcher needs os. Destruction runs the
  // other way, so the folder is removed last, after the launcher and the platform are gone.
  fake::TempDir dir;
  fake::FakePlatform os{dir.path()};
  app::Launcher launcher{os.platform()};
};

TEST_F(MenuCommandTest, ChoosingTheGroupAlreadyShownDoesNothing) {
  const Snapshot before = Take();
  // Items count from zero, so 0 is the group labelled グループ1, which is shown at the start.
  Choose(0);
  EXPECT_TRUE(Take() == before);

  Choose(2);
  const Snapshot onGroup2 = Take();
  Choose(2);
  EXPECT_TRUE(Take() == onGroup2);
  // The one sound belongs to the first Choose(2); the repeat adds none.
  EXPECT_EQ(os.sound().plays().size(), 1u);
}

TEST_F(MenuCommandTest, ChoosingGroup3FromGroup1ShowsItWithTheSound) {
  Choose(2);
  EXPECT_EQ(launcher.Bar().CurrentGroup(), 2);
  EXPECT_EQ(launcher.MenuState().menuLabels[0], "グループ1");
  EXPECT_EQ(launcher.MenuState().menuLabels[1], "グループ2");
  EXPECT_EQ(launcher.MenuState().menuLabels[2], "グループ3表示中");
  const std::vector<std::string> tabTexts = os.text().TextsOn(launcher.Tab(2).Picstring());
  ASSERT_FALSE(tabTexts.empty());
  EXPECT_EQ(tabTexts.back(), "グループ3表示中");
  ASSERT_EQ(os.sound().plays().size(), 1u);
  EXPECT_EQ(os.sound().plays()[0].mode, platform::SoundMode::Background);
  EXPECT_EQ(launcher.Bar().Picbar().Pixel(bar::slotX(3) + 15, 15), platform::Rgb(170, 90, 70));

  Choose(1);
  EXPECT_EQ(launcher.Bar().CurrentGroup(), 1);
  EXPECT_EQ(launcher.Bar().Picbar().Pixel(bar::slotX(3) + 15, 15), platform::Rgb(110, 90, 70));
  EXPECT_EQ(os.sound().plays().size(), 2u);
}

TEST_F(MenuCommandTest, SelectThreeTwiceReturnsItsLabelToTheFirstText) {
  const std::string first = launcher.MenuState().menuLabels[3];
  EXPECT_EQ(first, "セレクトThreeOFF・・・");
  Choose(3);
  EXPECT_TRUE(launcher.SelectThreeMode());
  EXPECT_EQ(launcher.MenuState().menuLabels[3], "セレクトThreeＯＮ！！");
  EXPECT_FALSE(launcher.MessageWindow().Window().Visible());
  Choose(3);
  EXPECT_FALSE(launcher.SelectThreeMode());
  EXPECT_EQ(launcher.MenuState().menuLabels[3], first);
  EXPECT_TRUE(launcher.MessageWindow().Window().Visible());
}

TEST_F(MenuCommandTest, RowsWithoutACommandChangeNothing) {
  // -1 and 8 lie next to the valid rows 0 to 7, and 15 and 16 lie on either side of the label
  // table's end. The last two are the limits of the command's number type.
  const int items[] = {-1,
                       8,
                       12,
                       15,
                       16,
                       100,
                       std::numeric_limits<std::int16_t>::min(),
                       std::numeric_limits<std::int16_t>::max()};
  // Taken once before the loop, so a small change by any item also fails the checks for the items
  // after it.
  const Snapshot before = Take();
  for (int item : items) {
    Choose(item);
    EXPECT_TRUE(Take() == before) << "item " << item;
  }
}

TEST_F(MenuCommandTest, NoCommandHidesTheMenu) {
  for (int item : {1, 0, 2, 3, 3, 6, 6, 4, 5, 9}) {
    Choose(item);
    EXPECT_TRUE(launcher.MadeMenuWindow()->Window().Visible()) << "item " << item;
  }
}

TEST_F(MenuCommandTest, FortuneRowShowsTheBoxAndWaitsForIt) {
  bool menuOpenDuringBox = false;
  os.dialogs().AnswerMessageBox([&](const fake::FakeDialogs::MessageBoxCall&) {
    menuOpenDuringBox = launcher.MadeMenuWindow()->Window().Visible();
    return platform::MessageAnswer::Ok;
  });
  Choose(6);
  ASSERT_EQ(os.dialogs().messageBoxes().size(), 1u);
  EXPECT_EQ(os.dialogs().messageBoxes()[0].title, "本日の運勢");
  EXPECT_EQ(os.dialogs().messageBoxes()[0].text.substr(0, 9), "金銭運");
  EXPECT_TRUE(menuOpenDuringBox);
  EXPECT_EQ(launcher.MenuState().menuLabels[6], "本日の運勢 不可");
}

TEST_F(MenuCommandTest, EndRowRunsTheShutdown) {
  // Leaves group 0 for group 2 first, so the shutdown has two shown groups to save and one, group
  // 1, that was never shown.
  Choose(2);
  Choose(7);
  EXPECT_TRUE(launcher.Closing());
  EXPECT_EQ(os.process().exitCount(), 1);
  EXPECT_TRUE(dir.Exists("ralo.ini"));
  EXPECT_NE(dir.Read("setting.ini")->find("\"/opt/tool2\"\r\n"), std::string::npos);
  // Both groups shown during the run are saved.
  EXPECT_TRUE(dir.Exists("0.bmp"));
  EXPECT_TRUE(dir.Exists("2.bmp"));
  EXPECT_FALSE(dir.Exists("1.bmp"));
  // The first sound came from changing the group and the second from the shutdown, which waits for
  // its sound to finish.
  ASSERT_EQ(os.sound().plays().size(), 2u);
  EXPECT_EQ(os.sound().plays()[1].mode, platform::SoundMode::Wait);
}

// Through the menu window as the user clicks it: the row is redrawn
// right after the command with the label the command gave it.
TEST(MenuCommandClicked, TheChosenRowShowsItsNewLabelHighlighted) {
  autohide::testing::RunningLauncher l;
  l.MoveTo(30, 10);
  l.Run(10);
  ASSERT_TRUE(l.Menu().Visible());
  const platform::Surface& picmenu = l.app.MadeMenuWindow()->picmenu();
  auto rowY = [](int row) { return 32 + 32 * row + 16; };

  l.MoveTo(120, rowY(2));
  const std::size_t mark = l.os.text().mark();
  ASSERT_TRUE(l.os.mouse().Click());
  EXPECT_EQ(l.app.Bar().CurrentGroup(), 2);
  const auto prints = l.os.text().PrintsOn(picmenu, mark);
  ASSERT_FALSE(prints.empty());
  EXPECT_EQ(prints.back().text, "グループ3表示中");
  EXPECT_EQ(prints.back().color, platform::kWhite);
  EXPECT_EQ(picmenu.Pixel(150, 64 + 2), platform::Rgb(0, 0, 192));
  EXPECT_EQ(picmenu.Pixel(150, 0 + 2), fake::FakeWindowSystem::kMenuColor);
  EXPECT_TRUE(l.MenuView().shown() == picmenu);
  EXPECT_TRUE(l.Menu().Visible());

  l.MoveTo(120, rowY(3));
  const std::size_t mark3 = l.os.text().mark();
  ASSERT_TRUE(l.os.mouse().Click());
  EXPECT_TRUE(l.app.SelectThreeMode());
  const auto prints3 = l.os.text().PrintsOn(picmenu, mark3);
  ASSERT_FALSE(prints3.empty());
  EXPECT_EQ(prints3.back().text, "セレクトThreeＯＮ！！");
  // The menu keeps the bar down while the pointer is in it.
  l.Run(200);
  EXPECT_EQ(l.Bar().Top(), 0);
  EXPECT_TRUE(l.Menu().Visible());
  EXPECT_EQ(l.app.Tab(2).Window().Top(), 480);
}

}  // namespace
