// SPDX-License-Identifier: MIT
// The shortcut that brings the bar down for the keyboard, on a whole
// launcher: the hold, the selection, the focus going and coming back.
#include <gtest/gtest.h>

#include <string>

#include "autohide/running_launcher.h"
#include "bar/slot_table.h"
#include "platform/input.h"

namespace {

using autohide::testing::RunningLauncher;

const platform::KeyChord kCtrlAltM{'M', true, true, false, false};

class LauncherShortcutTest : public ::testing::Test {
 protected:
  // The bar up, the pointer parked far from it, another program typing.
  void SetUp() override {
    r.RaiseBar();
    ASSERT_EQ(r.os.windows().focusedWindow(), nullptr);
  }
  void Fill(int s, const std::string& path) { r.app.Bar().Slots().At(0, s) = path; }

  RunningLauncher r;
};

TEST_F(LauncherShortcutTest, ThePressBringsTheBarDownWithTheKeysUntilEscape) {
  ASSERT_TRUE(r.app.UseShortcut(kCtrlAltM));
  EXPECT_EQ(r.os.windows().grabbedShortcut(), kCtrlAltM);
  EXPECT_TRUE(r.os.dialogs().messageBoxes().empty());
  Fill(4, "/bin/a");
  Fill(9, "/bin/b");

  ASSERT_TRUE(r.os.windows().PressShortcut());
  EXPECT_EQ(r.os.windows().focusedWindow(), &r.Bar());
  EXPECT_EQ(r.app.Bar().HighlightSlot(), 4) << "the first filled slot";
  r.Run(1000);
  // Down, and held there though the pointer never came near.
  EXPECT_EQ(r.BarTopPx(), 0);
  EXPECT_TRUE(r.app.KeyboardVisit());

  r.Bar().FireKeyDown(platform::kKeyRight);
  EXPECT_EQ(r.app.Bar().HighlightSlot(), 5);
  r.Bar().FireKeyDown(platform::kKeyEscape);
  EXPECT_EQ(r.os.windows().focusedWindow(), nullptr) << "back to the other program";
  EXPECT_EQ(r.os.windows().focusReturns(), 1);
  EXPECT_FALSE(r.app.KeyboardVisit());
  r.Run(1000);
  EXPECT_EQ(r.BarTopPx(), -32);
  EXPECT_TRUE(r.os.shell().opens().empty());

  // A second Escape has nothing left to give back.
  r.Bar().FireKeyDown(platform::kKeyEscape);
  EXPECT_EQ(r.os.windows().focusReturns(), 1);
}

TEST_F(LauncherShortcutTest, EnterOpensTheSelectedSlotAndGivesTheKeysBack) {
  ASSERT_TRUE(r.app.UseShortcut(kCtrlAltM));
  ASSERT_TRUE(r.dir.Write("a.sh", "") && r.dir.Write("b.sh", ""));
  Fill(0, r.dir.file("a.sh"));
  Fill(1, r.dir.file("b.sh"));
  ASSERT_TRUE(r.os.windows().PressShortcut());
  // Pressed twice, the window to go back to stays the other program's.
  ASSERT_TRUE(r.os.windows().PressShortcut());
  r.Bar().FireKeyDown(platform::kKeyRight);
  r.Bar().FireKeyDown(platform::kKeyEnter);
  ASSERT_EQ(r.os.shell().opens().size(), 1u);
  EXPECT_EQ(r.os.shell().opens()[0].file, r.dir.file("b.sh"));
  EXPECT_EQ(r.os.windows().focusedWindow(), nullptr);
  r.Run(1000);
  EXPECT_EQ(r.BarTopPx(), -32);
}

TEST_F(LauncherShortcutTest, AnEmptyBarSelectsItsFirstSlot) {
  ASSERT_TRUE(r.app.UseShortcut(kCtrlAltM));
  ASSERT_TRUE(r.os.windows().PressShortcut());
  EXPECT_EQ(r.app.Bar().HighlightSlot(), 0);
}

TEST_F(LauncherShortcutTest, EscapeLeavesTheBarDownWhileThePointerIsOnIt) {
  ASSERT_TRUE(r.app.UseShortcut(kCtrlAltM));
  ASSERT_TRUE(r.os.windows().PressShortcut());
  r.Run(1000);
  r.MoveTo(500, 10);
  r.Bar().FireKeyDown(platform::kKeyEscape);
  r.Run(1000);
  EXPECT_EQ(r.BarTopPx(), 0);
  r.MoveTo(500, 600);
  r.Run(1000);
  EXPECT_EQ(r.BarTopPx(), -32);
}

TEST_F(LauncherShortcutTest, ARefusedShortcutIsToldAndTheBarWorksWithoutIt) {
  r.os.windows().shortcutRefusal = "another program already uses it";
  EXPECT_FALSE(r.app.UseShortcut(kCtrlAltM));
  ASSERT_EQ(r.os.dialogs().messageBoxes().size(), 1u);
  const std::string& text = r.os.dialogs().messageBoxes()[0].text;
  EXPECT_NE(text.find("Ctrl+Alt+M"), std::string::npos) << text;
  EXPECT_NE(text.find("another program already uses it"), std::string::npos) << text;
  EXPECT_FALSE(r.os.windows().PressShortcut());
  // The pointer still brings the bar down.
  r.MoveTo(600, 0);
  r.Run(1000);
  EXPECT_EQ(r.BarTopPx(), 0);
}

TEST_F(LauncherShortcutTest, WithoutTheShortcutEscapeChangesNothing) {
  r.MoveTo(600, 0);
  r.Run(1000);
  r.Bar().TakeFocus();
  r.Bar().FireKeyDown(platform::kKeyEscape);
  EXPECT_EQ(r.os.windows().focusedWindow(), &r.Bar());
  EXPECT_EQ(r.os.windows().focusReturns(), 0);
  EXPECT_FALSE(r.os.windows().PressShortcut());
}

TEST_F(LauncherShortcutTest, AClickOnAnotherProgramEndsTheVisitAndKeepsTheFocusThere) {
  ASSERT_TRUE(r.app.UseShortcut(kCtrlAltM));
  ASSERT_TRUE(r.os.windows().PressShortcut());
  r.Run(1000);
  ASSERT_EQ(r.BarTopPx(), 0);
  ASSERT_TRUE(r.os.windows().FocusOtherProgram());
  EXPECT_FALSE(r.app.KeyboardVisit());
  EXPECT_EQ(r.os.windows().focusReturns(), 0) << "the user chose where the focus went";
  EXPECT_EQ(r.os.windows().focusedWindow(), nullptr);
  r.Run(1000);
  EXPECT_EQ(r.BarTopPx(), -32);
  // Escape afterwards has no visit to end.
  r.Bar().FireKeyDown(platform::kKeyEscape);
  EXPECT_EQ(r.os.windows().focusReturns(), 0);
}

TEST_F(LauncherShortcutTest, LosingTheFocusWithoutAVisitChangesNothing) {
  r.MoveTo(600, 0);
  r.Run(1000);
  r.Bar().TakeFocus();
  ASSERT_TRUE(r.os.windows().FocusOtherProgram());
  r.Run(1000);
  EXPECT_EQ(r.BarTopPx(), 0) << "the pointer still holds it";
}

}  // namespace
