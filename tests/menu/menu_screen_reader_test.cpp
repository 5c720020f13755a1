// SPDX-License-Identifier: MIT
// What a screen reader is told of the drop-down menu: a menu whose rows
// are named by the labels drawn on them, and a press on a row running its
// command as a click does.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "autohide/running_launcher.h"
#include "menu/menu_window.h"

namespace menu {
namespace {

using autohide::testing::RunningLauncher;

std::vector<std::string> RowNames(const platform::AccessibleView& view) {
  std::vector<std::string> names;
  for (const platform::AccessibleItem& item : view.items) {
    EXPECT_EQ(item.role, platform::AccessibleRole::MenuItem) << item.name;
    names.push_back(item.name);
  }
  return names;
}

class MenuScreenReaderTest : public ::testing::Test {
 protected:
  MenuScreenReaderTest() {
    // The pointer on the logo opens the menu.
    l.MoveTo(10, 10);
    l.Run(10);
  }
  const platform::AccessibleView& Tree() { return l.MenuView().accessible(); }

  RunningLauncher l;
};

TEST_F(MenuScreenReaderTest, TheRowsAreMenuItemsNamedByTheirLabels) {
  ASSERT_TRUE(l.Menu().Visible());
  EXPECT_EQ(Tree().role, platform::AccessibleRole::Menu);
  EXPECT_EQ(Tree().name, "メニュー");
  EXPECT_EQ(RowNames(Tree()),
            (std::vector<std::string>{"グループ1表示中", "グループ2", "グループ3",
                                      "セレクトThreeOFF・・・", "スキンチェンジ",
                                      "バージョン情報＆設定", "本日の運勢", "終了"}));
  EXPECT_EQ(Tree().items[2].area, (platform::PixelArea{0, 64, 209, 32}));
  // The hot row's label, printed in white, is the same name.
  l.MoveTo(100, 32 + 32 * 5 + 16);
  EXPECT_EQ(Tree().items[5].name, "バージョン情報＆設定");
}

TEST_F(MenuScreenReaderTest, APressRunsTheRowsCommandAndTheNamesFollowTheLabels) {
  const int before = static_cast<int>(l.os.dialogs().messageBoxes().size());
  ASSERT_TRUE(l.MenuView().FireAccessibleAction(1));
  EXPECT_EQ(l.app.Bar().CurrentGroup(), 1);
  EXPECT_EQ(Tree().items[0].name, "グループ1");
  EXPECT_EQ(Tree().items[1].name, "グループ2表示中");
  EXPECT_TRUE(l.Menu().Visible()) << "the pointer is on the logo";

  ASSERT_TRUE(l.MenuView().FireAccessibleAction(3));
  EXPECT_TRUE(l.app.SelectThreeMode());
  EXPECT_EQ(Tree().items[3].name, "セレクトThreeＯＮ！！");

  // The fortune's box, as a click shows it.
  ASSERT_TRUE(l.MenuView().FireAccessibleAction(6));
  EXPECT_EQ(static_cast<int>(l.os.dialogs().messageBoxes().size()), before + 1);
}

TEST_F(MenuScreenReaderTest, TheQuitRowEndsTheProgram) {
  ASSERT_TRUE(l.MenuView().FireAccessibleAction(7));
  EXPECT_TRUE(l.app.Closing());
}

}  // namespace
}  // namespace menu
