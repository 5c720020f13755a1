// SPDX-License-Identifier: MIT
// What a screen reader is told of the bar: the logo and the slots shown as
// buttons named by what they open, kept up to date through the edits, the
// group switches and the screen's changes; the keyboard's selection as its
// focus; a press on a part doing what the pointer or Enter does.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "bar/bar.h"
#include "bar/bar_fixture.h"
#include "menu/menu_window.h"

namespace {

using platform::AccessibleItem;
using platform::AccessibleRole;

class BarScreenReaderTest : public bartest::BarTest {
 protected:
  const platform::AccessibleView& Tree() { return View().accessible(); }
  const AccessibleItem& SlotItem(int s) {
    return Tree().items.at(static_cast<std::size_t>(bar::AccessibleItemOfSlot(s)));
  }
  // As Start, with the targets of these paths gone.
  void StartWithGone(const std::string& slotFile, const std::vector<std::string>& gone) {
    dir.Write("setting.ini", slotFile);
    os = std::make_unique<fake::FakePlatform>(dir.path(), 1024);
    for (const std::string& path : gone) os->shell().missingTargets.insert(path);
    os->input().MovePointer(500, 10);
    launcher = std::make_unique<app::Launcher>(os->platform());
    launcher->Start();
  }
  std::vector<std::string> Opened() {
    std::vector<std::string> files;
    for (const auto& call : os->shell().opens()) files.push_back(call.file);
    return files;
  }
};

TEST_F(BarScreenReaderTest, TheBarIsAToolBarOfTheLogoAndEveryShownSlot) {
  const std::string editor = File("editor.sh");
  Start(1024, bartest::SlotFile({{0, editor}}));
  const platform::AccessibleView& tree = Tree();
  EXPECT_EQ(tree.role, AccessibleRole::ToolBar);
  EXPECT_EQ(tree.name, "Mendle Launch");
  EXPECT_EQ(tree.description, "グループ1");
  // 960 px of bar: the logo and 28 whole slots.
  ASSERT_EQ(tree.items.size(), 1u + 28u);
  const AccessibleItem& logo = tree.items[bar::kLogoItem];
  EXPECT_EQ(logo.role, AccessibleRole::Button);
  EXPECT_EQ(logo.name, "メニュー");
  EXPECT_EQ(logo.area, (platform::PixelArea{0, 0, 64, 32}));

  EXPECT_EQ(SlotItem(0).role, AccessibleRole::Button);
  EXPECT_EQ(SlotItem(0).name, "editor.sh") << "the file name, as the hint says it";
  EXPECT_EQ(SlotItem(0).description, "グループ1");
  EXPECT_EQ(SlotItem(0).area, (platform::PixelArea{64, 0, 32, 32}));
  EXPECT_EQ(SlotItem(1).name, "空き");
  EXPECT_EQ(SlotItem(27).area, (platform::PixelArea{64 + 27 * 32, 0, 32, 32}));
}

TEST_F(BarScreenReaderTest, ASlotCutByTheBarsEndIsToldWithThePartShown) {
  // 1000 - 64 = 936 px: slot 27 starts at 928 and shows 8 px.
  Start(1000);
  ASSERT_EQ(Tree().items.size(), 1u + 28u);
  EXPECT_EQ(SlotItem(27).area, (platform::PixelArea{928, 0, 8, 32}));
  // Wide screens show the whole table and no more.
  Start(2400);
  EXPECT_EQ(Tree().items.size(), 1u + 51u);
}

TEST_F(BarScreenReaderTest, TheNamesFollowEveryEditSwitchAndScreenChange) {
  const std::string a = File("a.sh");
  const std::string b = File("b.sh");
  const std::string dropped = File("dropped.txt");
  Start(1024, bartest::SlotFile({{0, a}, {1, b}}, {{3, b}}));

  // A drop on an empty slot registers it.
  ASSERT_TRUE(View().FireDropFiles({dropped}, bar::slotX(2) + 5, 5));
  EXPECT_EQ(SlotItem(2).name, "dropped.txt");

  // Registered through the dialog.
  os->dialogs().AnswerOpenFile(a);
  form().RegisterSlot(5);
  EXPECT_EQ(SlotItem(5).name, "a.sh");

  // Deleted from the context menu.
  os->dialogs().AnswerPopupMenuItem("登録削除");
  os->dialogs().AnswerMessageBox(platform::MessageAnswer::Yes);
  ASSERT_TRUE(View().FirePointerDown(platform::kButtonRight, bar::slotX(0) + 5, 5));
  View().FirePointerUp(platform::kButtonRight, bar::slotX(0) + 5, 5);
  EXPECT_EQ(Slot(0), "");
  EXPECT_EQ(SlotItem(0).name, "空き");

  // Dragged: slot 1 onto slot 4.
  Mouse().MoveTo(bar::slotX(1) + 10, 10);
  Mouse().Press(platform::kButtonLeft);
  Mouse().MoveTo(bar::slotX(4) + 10, 10);
  Mouse().Release(platform::kButtonLeft);
  EXPECT_EQ(SlotItem(1).name, "空き");
  EXPECT_EQ(SlotItem(4).name, "b.sh");

  // Another group.
  app().SwitchToGroup(1);
  EXPECT_EQ(Tree().description, "グループ2");
  EXPECT_EQ(SlotItem(3).name, "b.sh");
  EXPECT_EQ(SlotItem(3).description, "グループ2");
  EXPECT_EQ(SlotItem(4).name, "空き");

  // A narrower screen shows fewer slots.
  os->ChangeScreen(640, 480);
  EXPECT_EQ(Tree().items.size(), 1u + 16u);
}

TEST_F(BarScreenReaderTest, ASlotWhoseTargetIsGoneSaysSo) {
  const std::string gone = File("gone.sh");
  StartWithGone(bartest::SlotFile({{0, gone}}), {gone});
  EXPECT_EQ(SlotItem(0).name, "gone.sh");
  EXPECT_EQ(SlotItem(0).description, "グループ1、見つかりません");
}

TEST_F(BarScreenReaderTest, TheKeyboardSelectionIsTheFocus) {
  Start(1024);
  EXPECT_EQ(View().accessibleFocus(), -1);
  fake::AsFake(form().Window()).FireKeyDown(platform::kKeyRight);
  EXPECT_EQ(View().accessibleFocus(), bar::AccessibleItemOfSlot(form().HighlightSlot()));
  fake::AsFake(form().Window()).FireKeyDown(platform::kKeyLeft);
  EXPECT_EQ(View().accessibleFocus(), bar::AccessibleItemOfSlot(form().HighlightSlot()));
  form().TakeKeys();
  EXPECT_EQ(View().accessibleFocus(), bar::AccessibleItemOfSlot(0));
}

TEST_F(BarScreenReaderTest, PressingASlotOpensItAsEnterDoes) {
  const std::string a = File("a.sh");
  const std::string gone = File("gone.sh");
  StartWithGone(bartest::SlotFile({{0, a}, {1, gone}}), {gone});
  ASSERT_TRUE(View().FireAccessibleAction(bar::AccessibleItemOfSlot(0)));
  EXPECT_EQ(Opened(), std::vector<std::string>{a});
  // A target gone is told, not opened.
  ASSERT_TRUE(View().FireAccessibleAction(bar::AccessibleItemOfSlot(1)));
  EXPECT_EQ(Opened().size(), 1u);
  EXPECT_EQ(os->dialogs().messageBoxes().size(), 1u);
  // Past the parts told of, nothing.
  EXPECT_FALSE(View().FireAccessibleAction(static_cast<int>(Tree().items.size())));
}

TEST_F(BarScreenReaderTest, AReadersRowOrSlotLetsTheBarAndMenuGo) {
  const std::string a = File("a.sh");
  for (const bool viaRow : {true, false}) {
    SCOPED_TRACE(viaRow ? "a row" : "a slot");
    Start(1024, bartest::SlotFile({{0, a}}));
    Mouse().MoveTo(300, 600);
    ASSERT_TRUE(View().FireAccessibleAction(bar::kLogoItem));
    os->clock().Advance(1000);
    ASSERT_EQ(form().Window().Top(), 0);
    if (viaRow) {
      ASSERT_TRUE(fake::AsFake(app().MadeMenuWindow()->picmenuView()).FireAccessibleAction(1));
      EXPECT_EQ(form().CurrentGroup(), 1);
    } else {
      ASSERT_TRUE(View().FireAccessibleAction(bar::AccessibleItemOfSlot(0)));
      EXPECT_EQ(Opened(), std::vector<std::string>{a});
    }
    os->clock().Advance(1000);
    EXPECT_FALSE(app().MadeMenuWindow()->Window().Visible());
    EXPECT_EQ(form().Window().Top(), -480);
  }
}

TEST_F(BarScreenReaderTest, PressingTheLogoOpensTheMenuAndHoldsItOpen) {
  Start(1024);
  ASSERT_TRUE(View().FireAccessibleAction(bar::kLogoItem));
  ASSERT_NE(app().MadeMenuWindow(), nullptr);
  const fake::FakeWindow& menu = fake::AsFake(app().MadeMenuWindow()->Window());
  EXPECT_TRUE(menu.Visible());
  // The pointer far away: the poll leaves the bar and the menu where they
  // are for the reader, until the pointer comes and goes.
  Mouse().MoveTo(300, 600);
  os->clock().Advance(1000);
  EXPECT_TRUE(menu.Visible());
  EXPECT_EQ(form().Window().Top(), 0);
  Mouse().MoveTo(500, 10);
  os->clock().Advance(200);
  Mouse().MoveTo(300, 600);
  os->clock().Advance(1000);
  EXPECT_FALSE(menu.Visible());
  EXPECT_EQ(form().Window().Top(), -480);
}

}  // namespace
