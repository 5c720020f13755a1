// SPDX-License-Identifier: MIT
// The commands that open the skin chooser and the settings window: rows 4
// and 5 of the drop-down menu, and the items of the context menus popup_M
// (the bar's) and m_moji (the message window's).
#include <gtest/gtest.h>

#include <string>

#include "bar/slot_table.h"
#include "menu/menu_command.h"
#include "message/message_window.h"
#include "options/settings_window.h"
#include "options/skin_chooser.h"
#include "storage/skin_fixture.h"

namespace options {
namespace {

class SkinMenusTest : public storage::testing::SkinFixture {
 protected:
  void SetUp() override {
    WriteSkin("red.skin", "あか", "", "red_", storage::testing::kRed);
    launcher.Start();
  }

  // A right-button press on the message window, answered with the item.
  void ChooseFromMessageMenu(const std::string& item) {
    const platform::Window& msg = launcher.MessageWindow().Window();
    ASSERT_TRUE(os.mouse().MoveTo(msg.Left() / 15 + 20, msg.Top() / 15 + 20));
    os.dialogs().AnswerPopupMenuItem(item);
    os.mouse().Press(platform::kButtonRight);
    os.mouse().Release(platform::kButtonRight);
  }

  // A right-button press on slot 3 of the bar, answered with the item.
  void ChooseFromBarMenu(const std::string& item) {
    ASSERT_TRUE(os.mouse().MoveTo(bar::slotX(3) + 10, 10));
    os.dialogs().AnswerPopupMenuItem(item);
    os.mouse().Press(platform::kButtonRight);
    os.mouse().Release(platform::kButtonRight);
  }
};

TEST_F(SkinMenusTest, SkinchangeShowsTheChooserWhereItStands) {
  ChooseFromBarMenu("Skinchange");
  ASSERT_TRUE(launcher.OpenedSkinChooser());
  const platform::Window& window = launcher.OpenedSkinChooser()->Window();
  EXPECT_TRUE(window.Visible());
  EXPECT_EQ(window.Left(), (1024 * 15 - kChooserWidth) / 2);

  // Moved by the user, it stays there and is not made again.
  fake::AsFake(window).Move(900, 6000);
  const SkinChooser* first = launcher.OpenedSkinChooser();
  ChooseFromBarMenu("Skinchange");
  EXPECT_EQ(launcher.OpenedSkinChooser(), first);
  EXPECT_EQ(window.Left(), 900);
  EXPECT_EQ(window.Top(), 6000);

  // The chooser works while the bar goes on.
  ASSERT_TRUE(fake::AsFake(launcher.OpenedSkinChooser()->File1()).DoubleClickRow("red.skin"));
  EXPECT_EQ(launcher.SkinTitle(), "あか");
}

TEST_F(SkinMenusTest, AboutShowsTheSettingsWindow) {
  // Made at its first opening; opening it again shows the same window.
  EXPECT_FALSE(launcher.OpenedAboutWindow());
  ChooseFromBarMenu("about");
  ASSERT_TRUE(launcher.OpenedAboutWindow());
  const SettingsWindow* shown = launcher.OpenedAboutWindow();
  EXPECT_TRUE(launcher.OpenedAboutWindow()->Window().Visible());
  ChooseFromBarMenu("about");
  EXPECT_EQ(launcher.OpenedAboutWindow(), shown);
  ASSERT_TRUE(fake::AsFake(launcher.OpenedAboutWindow()->Command1()).Click());
  EXPECT_FALSE(launcher.OpenedAboutWindow());
  ChooseFromBarMenu("about");
  ASSERT_TRUE(launcher.OpenedAboutWindow());
  EXPECT_TRUE(launcher.OpenedAboutWindow()->Window().Visible());
}

TEST_F(SkinMenusTest, MenuRowFourOpensTheChooserAtTheMenusRightEdgeEveryTime) {
  menu::MenuCommand(launcher, 4);
  ASSERT_TRUE(launcher.OpenedSkinChooser());
  const platform::Window& window = launcher.OpenedSkinChooser()->Window();
  EXPECT_TRUE(window.Visible());
  EXPECT_EQ(window.Left(), 3135);
  EXPECT_EQ(window.Top(), 480);
  fake::AsFake(window).Move(5000, 5000);
  menu::MenuCommand(launcher, 4);
  EXPECT_EQ(window.Left(), 3135);
  EXPECT_EQ(window.Top(), 480);
  EXPECT_EQ(os.windows().FindWindows("スキン選択フォーム").size(), 1u);
}

TEST_F(SkinMenusTest, MenuRowFiveShowsTheSettingsWindowWhereItStands) {
  menu::MenuCommand(launcher, 5);
  ASSERT_TRUE(launcher.OpenedAboutWindow());
  const platform::Window& window = launcher.OpenedAboutWindow()->Window();
  EXPECT_TRUE(window.Visible());
  fake::AsFake(window).Move(1500, 2500);
  menu::MenuCommand(launcher, 5);
  EXPECT_EQ(window.Left(), 1500);
  EXPECT_EQ(window.Top(), 2500);
  EXPECT_EQ(os.windows().FindWindows("設定＆ラローについて").size(), 1u);
}

TEST_F(SkinMenusTest, MessageWindowMenuOpensBothWindows) {
  ChooseFromMessageMenu("Skinchange");
  ASSERT_TRUE(launcher.OpenedSkinChooser());
  EXPECT_TRUE(launcher.OpenedSkinChooser()->Window().Visible());
  EXPECT_EQ(launcher.OpenedSkinChooser()->Window().Left(), (1024 * 15 - kChooserWidth) / 2);
  ChooseFromMessageMenu("about");
  ASSERT_TRUE(launcher.OpenedAboutWindow());
  EXPECT_TRUE(launcher.OpenedAboutWindow()->Window().Visible());
  EXPECT_FALSE(os.process().exited());
}

}  // namespace
}  // namespace options
