// SPDX-License-Identifier: MIT
// Keyboard control of the bar: Left, Right, Enter and Shift+Enter on the
// highlight the pointer shares.
#include "bar/bar.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "bar/bar_fixture.h"

namespace {

using bar::slotX;
using bartest::Look;
using platform::kKeyEnter;
using platform::kKeyLeft;
using platform::kKeyRight;
using platform::kKeyShift;

class KeyboardTest : public bartest::BarTest {
 protected:
  // Fills slots 0 to 9 of the first group and leaves slot 10 and up empty; the tests use 12 and 13
  // as free slots.
  void StartWithTen(int screenWidth = 1024) {
    std::map<int, std::string> slots;
    for (int s = 0; s < 10; ++s) slots[s] = paths[s] = File("k" + std::to_string(s) + ".sh");
    Start(screenWidth, bartest::SlotFile(slots));
  }

  // A key goes down with Shift and Enter held or not, as the keyboard has them.
  void Key(int key, bool shift = false, bool enter = false) {
    os->input().SetKeyDown(kKeyShift, shift);
    os->input().SetKeyDown(kKeyEnter, enter || key == kKeyEnter);
    ASSERT_TRUE(fake::AsFake(form().Window()).FireKeyDown(key));
    os->input().SetKeyDown(kKeyShift, false);
    os->input().SetKeyDown(kKeyEnter, false);
  }

  std::vector<std::string> Opened() {
    std::vector<std::string> files;
    for (const auto& call : os->shell().opens()) files.push_back(call.file);
    return files;
  }

  std::map<int, std::string> paths;
};

// Slot 27 is the last whole one on a 1024-pixel screen: it covers x 928 to 959 of a 960-pixel bar.
// With no selection, Left and Right both go there. The two ends differ: Left at slot 0 redraws
// nothing, while Right at slot 27 refreshes the bar without moving.
TEST_F(KeyboardTest, SelectionMovesTable) {
  struct Row {
    const char* name;
    int hoverFirst;  // a slot the pointer hovers first, or -1
    int startSlot;   // highlightSlot before the keys (66: the menu opened)
    std::vector<int> keys;
    bool shift;
    int end;       // highlightSlot afterwards
    bool redrawn;  // the bar was refreshed by the keys
  } rows[] = {
      {"right from the start", -1, 0, {kKeyRight}, false, 1, true},
      {"left at slot 0", -1, 0, {kKeyLeft}, false, 0, false},
      {"right, right, left", 3, 3, {kKeyRight, kKeyRight, kKeyLeft}, false, 4, true},
      {"right at the last whole slot", 27, 27, {kKeyRight}, false, 27, true},
      {"left with no selection", -1, 66, {kKeyLeft}, false, 27, true},
      {"right with no selection", -1, 66, {kKeyRight}, false, 27, true},
      {"shift+right", 5, 5, {kKeyRight}, true, 6, true},
      {"shift+left", 5, 5, {kKeyLeft}, true, 4, true},
      {"other keys", 5, 5, {65, 40, 38, kKeyShift, 9, 27}, false, 5, false},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    // A fresh launcher for each row, so no highlight is carried over from the row before.
    StartWithTen();
    if (row.hoverFirst >= 0) MoveToSlot(row.hoverFirst);
    if (row.startSlot == 66) {
      // The look is restored first, since after ClearHighlight the highlight is 66 and no longer
      // tells which slot to redraw.
      form().DrawNormalLook(form().HighlightSlot());  // as the menu's opening does
      form().ClearHighlight();
    }
    const auto before = Picbar();
    const int refreshes = View().refreshCount();
    for (int key : row.keys) Key(key, row.shift);
    EXPECT_EQ(form().HighlightSlot(), row.end);
    EXPECT_EQ(View().refreshCount() > refreshes, row.redrawn);
    if (!row.redrawn) {
      EXPECT_TRUE(Picbar() == before);
    }
    // Left at slot 0 is left out when nothing was hovered: the highlight is 0 from the start, but
    // the slot has not been given its hover look.
    if (row.redrawn || row.hoverFirst >= 0) {
      EXPECT_EQ(LookOf(row.end), Look::Hover);
      EXPECT_TRUE(OthersNormal({row.end}));
    }
    // Moving the selection, with or without Shift, must neither open a file nor bring up the
    // register dialog.
    EXPECT_TRUE(os->shell().opens().empty());
    EXPECT_TRUE(os->dialogs().openFiles().empty());
  }
}

// The pointer still rests on slot 3 when the key moves the highlight to 4. Moving it within slot 3
// must take the highlight back, so the comparison has to be with the highlight and not with the
// pointer's last slot.
TEST_F(KeyboardTest, MouseAndKeysMoveOneHighlight) {
  StartWithTen();
  MoveToSlot(3);
  Key(kKeyRight);
  EXPECT_EQ(LookOf(3), Look::Normal);
  EXPECT_EQ(LookOf(4), Look::Hover);
  MoveToSlot(3, 12);  // back to slot 3, which is no longer the highlight
  EXPECT_EQ(form().HighlightSlot(), 3);
  EXPECT_TRUE(OthersNormal({3}));
}

// At the start slot 0 is selected but looks normal. Enter acts on it at once and draws the hover
// look that was missing.
TEST_F(KeyboardTest, EnterJustAfterStartOpensSlotZeroAndDrawsItsHoverLook) {
  StartWithTen();
  EXPECT_TRUE(OthersNormal({}));
  Key(kKeyEnter);
  EXPECT_EQ(Opened(), std::vector<std::string>{paths[0]});
  EXPECT_EQ(os->shell().shortPathQueries(), std::vector<std::string>{paths[0]});
  EXPECT_EQ(LookOf(0), Look::Hover);
  EXPECT_EQ(form().HighlightSlot(), 0);
  Key(kKeyRight);
  EXPECT_EQ(form().HighlightSlot(), 1);
}

TEST_F(KeyboardTest, EnterOpensTheShortFormWhereAClickOpensThePath) {
  StartWithTen();
  // Written straight into the table after the start, so the path changes without the slot being
  // drawn again.
  form().Slots().At(0, 4) = dir.file("gone.sh");
  MoveToSlot(4);
  Key(kKeyEnter);
  Mouse().Click();
  MoveToSlot(12);  // empty
  Key(kKeyEnter);
  // What Enter passes on when no short form is found, for a missing file and an empty slot alike.
  // The click between them passes the stored path as it is.
  const std::string blanks(560, ' ');
  EXPECT_EQ(Opened(), (std::vector<std::string>{blanks, dir.file("gone.sh"), blanks}));
  EXPECT_EQ(form().HighlightSlot(), 12);
  EXPECT_EQ(LookOf(12), Look::Hover);
  EXPECT_TRUE(os->dialogs().messageBoxes().empty());
}

// 66 lies outside the slot table, so Enter must stop before it reads a path or draws a slot.
TEST_F(KeyboardTest, EnterWithNoSelectionOpensAndDrawsNothing) {
  StartWithTen();
  form().ClearHighlight();
  const auto before = Picbar();
  const int refreshes = View().refreshCount();
  Key(kKeyEnter);
  EXPECT_TRUE(os->shell().opens().empty());
  EXPECT_TRUE(Picbar() == before);
  EXPECT_EQ(View().refreshCount(), refreshes);
  EXPECT_EQ(form().HighlightSlot(), 66);
}

TEST_F(KeyboardTest, ShiftEnterRegistersIntoTheSelectionWhicheverKeyCameLast) {
  StartWithTen();
  const std::string x = File("x.sh");
  const std::string y = File("y.sh");
  MoveToSlot(12);
  // The answer has to be waiting before the key goes down, because the dialog opens while the key
  // is handled.
  os->dialogs().AnswerOpenFile(x);
  Key(kKeyEnter, true);  // Enter pressed while Shift is held
  EXPECT_EQ(Slot(12), x);
  Key(kKeyRight);
  os->dialogs().AnswerOpenFile(y);
  Key(kKeyShift, true, true);  // Shift pressed while Enter is held
  EXPECT_EQ(Slot(13), y);
  EXPECT_TRUE(os->shell().opens().empty());
  EXPECT_EQ(os->dialogs().openFiles().size(), 2u);
  EXPECT_EQ(os->dialogs().openFiles()[0].title, "ボタンの登録");
  EXPECT_EQ(Image().Pixel(slotX(13) + 9, 9), fake::FakeIcons::ColorFor(y));
  // Any key with both held registers; Shift alone moves.
  os->dialogs().AnswerOpenFile(std::nullopt);
  // With both keys held, Left opens the dialog instead of moving. The empty answer cancels it, and
  // the selection stays at 13.
  Key(kKeyLeft, true, true);
  EXPECT_EQ(os->dialogs().openFiles().size(), 3u);
  EXPECT_EQ(form().HighlightSlot(), 13);
}

// The dialog still opens, but the chosen file is dropped because there is no slot to take it. The
// loop starts at 10 because StartWithTen filled the slots before it.
TEST_F(KeyboardTest, ShiftEnterWithNoSelectionStoresNothing) {
  StartWithTen();
  form().ClearHighlight();
  const auto before = Picbar();
  os->dialogs().AnswerOpenFile(File("x.sh"));
  Key(kKeyEnter, true);
  EXPECT_EQ(os->dialogs().openFiles().size(), 1u);
  EXPECT_TRUE(Picbar() == before);
  for (int s = 10; s <= bar::kLastSlot; ++s) EXPECT_EQ(Slot(s), "");
}

// A 2400-pixel screen has room for whole slots up to 70, but the table ends at 50. The keys stop
// at whichever limit comes first, and a move without a selection lands on the same slot.
TEST_F(KeyboardTest, TheSelectionStopsAtTheTablesLastSlotOnWideScreens) {
  StartWithTen(2400);
  MoveToSlot(50);
  Key(kKeyRight);
  EXPECT_EQ(form().HighlightSlot(), 50);
  form().ClearHighlight();
  Key(kKeyLeft);
  EXPECT_EQ(form().HighlightSlot(), 50);
  EXPECT_EQ(LookOf(50), Look::Hover);
}

// The bar is 1366 - 64 = 1302 pixels wide and slot 38 starts at 1280. The pointer can select such
// a slot and Enter opens it; only afterwards is the selection pulled back to 37.
TEST_F(KeyboardTest, AHalfShownSlotOpensThenTheSelectionStepsBackInside) {
  StartWithTen(1366);  // slot 38 shows 22 pixels; the keys stop at 37
  form().Slots().At(0, 38) = paths[1];
  Mouse().MoveTo(slotX(38) + 10, 10);
  ASSERT_EQ(form().HighlightSlot(), 38);
  Key(kKeyEnter);
  EXPECT_EQ(Opened(), std::vector<std::string>{paths[1]});
  EXPECT_EQ(form().HighlightSlot(), 37);
}

TEST_F(KeyboardTest, KeysNeverLeaveTheBarOrTheGroupImageBlack) {
  StartWithTen();
  MoveToSlot(2);
  // The selection goes from 2 to 3, opens it, ignores 65 and steps back to 0, where the
  // registration below then lands.
  for (int key : {kKeyRight, kKeyEnter, 65, kKeyLeft, kKeyLeft, kKeyLeft}) Key(key);
  os->dialogs().AnswerOpenFile(File("x.sh"));
  Key(kKeyEnter, true);
  for (const platform::Surface* surface : {&Picbar(), &Image()})
    for (int x = 64; x < surface->Width(); ++x)
      for (int y = 2; y < 30; ++y) {
        // Column 31 of each slot is the frame's black right edge and is allowed. Rows 0, 1, 30 and
        // 31 are left out of the scan, as the bottom edge is black too.
        if (surface->Pixel(x, y) == platform::kBlack && (x - 64) % 32 != 31)
          FAIL() << "black at " << x << "," << y;
      }
  EXPECT_TRUE(OthersNormal({0}));
}

}  // namespace
