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
    platform::Window& msg = *launcher.msg->window;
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
  ASSERT_TRUE(launcher.option);
  platform::Window& window = *launcher.option->window;
  EXPECT_TRUE(window.Visible());
  EXPECT_EQ(window.Left(), (1024 * 15 - kChooserWidth) / 2);

  // Moved by the user, it stays there and is not made again.
  window.Move(900, 6000);
  SkinChooser* first = launcher.option.get();
  ChooseFromBarMenu("Skinchange");
  EXPECT_EQ(launcher.option.get(), first);
  EXPECT_EQ(window.Left(), 900);
  EXPECT_EQ(window.Top(), 6000);

  // The chooser works while the bar goes on.
  ASSERT_TRUE(fake::AsFake(launcher.option->File1).DoubleClickRow("red.skin"));
  EXPECT_EQ(launcher.skin.activeSkinTitle, "あか");
}

TEST_F(SkinMenusTest, AboutShowsTheSettingsWindow) {
  // Made at its first opening; opening it again shows the same window.
  EXPECT_FALSE(launcher.aboutWindow);
  ChooseFromBarMenu("about");
  ASSERT_TRUE(launcher.aboutWindow);
  SettingsWindow* shown = launcher.aboutWindow.get();
  EXPECT_TRUE(launcher.aboutWindow->window->Visible());
  ChooseFromBarMenu("about");
  EXPECT_EQ(launcher.aboutWindow.get(), shown);
  ASSERT_TRUE(fake::AsFake(launcher.aboutWindow->Command1).Click());
  EXPECT_FALSE(launcher.aboutWindow);
  ChooseFromBarMenu("about");
  ASSERT_TRUE(launcher.aboutWindow);
  EXPECT_TRUE(launcher.aboutWindow->window->Visible());
}

TEST_F(SkinMenusTest, MenuRowFourOpensTheChooserAtTheMenusRightEdgeEveryTime) {
  menu::MenuCommand(launcher, 4);
  ASSERT_TRUE(launcher.option);
  platform::Window& window = *launcher.option->window;
  EXPECT_TRUE(window.Visible());
  EXPECT_EQ(window.Left(), 3135);
  EXPECT_EQ(window.Top(), 480);
  window.Move(5000, 5000);
  menu::MenuCommand(launcher, 4);
  EXPECT_EQ(window.Left(), 3135);
  EXPECT_EQ(window.Top(), 480);
  EXPECT_EQ(os.windows().FindWindows("スキン選択フォーム").size(), 1u);
}

TEST_F(SkinMenusTest, MenuRowFiveShowsTheSettingsWindowWhereItStands) {
  menu::MenuCommand(launcher, 5);
  ASSERT_TRUE(launcher.aboutWindow);
  platform::Window& window = *launcher.aboutWindow->window;
  EXPECT_TRUE(window.Visible());
  window.Move(1500, 2500);
  menu::MenuCommand(launcher, 5);
  EXPECT_EQ(window.Left(), 1500);
  EXPECT_EQ(window.Top(), 2500);
  EXPECT_EQ(os.windows().FindWindows("設定＆ラローについて").size(), 1u);
}

TEST_F(SkinMenusTest, MessageWindowMenuOpensBothWindows) {
  ChooseFromMessageMenu("Skinchange");
  ASSERT_TRUE(launcher.option);
  EXPECT_TRUE(launcher.option->window->Visible());
  EXPECT_EQ(launcher.option->window->Left(), (1024 * 15 - kChooserWidth) / 2);
  ChooseFromMessageMenu("about");
  ASSERT_TRUE(launcher.aboutWindow);
  EXPECT_TRUE(launcher.aboutWindow->window->Visible());
  EXPECT_FALSE(os.process().exited());
}

}  // namespace
}  // namespace options
