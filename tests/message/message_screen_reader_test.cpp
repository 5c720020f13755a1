// SPDX-License-Identifier: MIT
// What a screen reader is told of the message window and the tabs: the
// text shown as a label whose changes are announced, the tabs as buttons
// that bring the bar down with their group.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "autohide/running_launcher.h"
#include "bar/slot_table.h"
#include "message/group_tab.h"
#include "message/message_window.h"

namespace {

using autohide::testing::RunningLauncher;

TEST(MessageScreenReader, TheTextIsALabelWhoseChangesAreAnnounced) {
  RunningLauncher l;
  ASSERT_TRUE(l.dir.Write("notes.txt", "x"));
  l.app.Bar().Slots().At(0, 2) = l.dir.file("notes.txt");
  fake::FakeSurfaceView& view = l.Picture1View();
  EXPECT_EQ(view.accessible().role, platform::AccessibleRole::Label);
  EXPECT_EQ(view.accessible().name, "めんどるラdaze、らろー");
  EXPECT_TRUE(view.announced().empty()) << "the first text is no change";

  // The pointer over slot 2, then over the empty slot 3.
  l.MoveTo(bar::slotX(2) + 10, 10);
  EXPECT_EQ(view.accessible().name, "「notes.txt」 をオープンする ");
  EXPECT_EQ(view.announced(), std::vector<int>{-1});
  l.MoveTo(bar::slotX(2) + 20, 12);
  EXPECT_EQ(view.announced().size(), 1u) << "the same hint is not told again";
  l.MoveTo(bar::slotX(3) + 10, 10);
  EXPECT_EQ(view.accessible().name, "登録されていない");
  EXPECT_EQ(view.announced().size(), 2u);

  // Collapsed, it shows the mascot and reads the title, unannounced.
  l.MoveTo(l.MsgLeftPx() + 100, l.MsgTopPx() + 20);
  const std::size_t announced = view.announced().size();
  l.MoveTo(RunningLauncher::kParkX, RunningLauncher::kParkY);
  l.Run(2000);
  ASSERT_LT(l.Msg().Width(), message::kExpandedWidth);
  EXPECT_EQ(view.accessible().name, "めんどるラdaze、らろー");
  EXPECT_EQ(view.announced().size(), announced);
}

TEST(MessageScreenReader, ATabIsAButtonNamedByItsLabelThatBringsItsGroup) {
  RunningLauncher l;
  // Select-three on from the menu.
  l.MoveTo(10, 10);
  l.Run(10);
  ASSERT_TRUE(l.MenuView().FireAccessibleAction(3));
  l.RaiseBar();
  fake::FakeSurfaceView& tab = fake::AsFake(l.app.Tab(2).PicstringView());
  ASSERT_EQ(tab.accessible().items.size(), 1u);
  EXPECT_EQ(tab.accessible().items[0].role, platform::AccessibleRole::Button);
  EXPECT_EQ(tab.accessible().items[0].name, "グループ3");
  EXPECT_EQ(fake::AsFake(l.app.Tab(0).PicstringView()).accessible().items[0].name,
            "グループ1表示中");

  ASSERT_TRUE(tab.FireAccessibleAction(0));
  EXPECT_EQ(l.app.Bar().CurrentGroup(), 2);
  EXPECT_EQ(tab.accessible().items[0].name, "グループ3表示中");
  // Down, and held there for the reader while the pointer stays away.
  l.Run(2000);
  EXPECT_EQ(l.BarTopPx(), 0);
}

}  // namespace
