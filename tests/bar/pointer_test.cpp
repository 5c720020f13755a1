// SPDX-License-Identifier: MIT
// Pointer interaction on the bar: the looks, click, drag-swap, the context
// menu, the tool tip, the seams to the message and menu windows, and the
// keyboard's short-path launch.
#include "bar/bar.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "bar/bar_fixture.h"
#include "bar/fake_bar_host.h"
#include "menu/menu_window.h"
#include "message/message_window.h"

namespace {

using bar::slotX;
using bartest::kBlue;
using bartest::kCaption;
using bartest::Look;
using bartest::SlotArea;
using bartest::Tinted;
using platform::kButtonLeft;
using platform::kButtonMiddle;
using platform::kButtonRight;
using platform::Surface;

int X(int s) {
  return slotX(s) + 16;
}

// Ten registered slots, 0..9, each with an icon of its own colour.
class PointerTest : public bartest::BarTest {
 protected:
  // Starts the launcher with slots 0 to 9 filled and the rest empty. ScenarioTable calls it once
  // per row and relies on getting an unswapped table again.
  void StartWithTen(int screenWidth = 1024) {
    std::map<int, std::string> slots;
    for (int s = 0; s < 10; ++s) {
      paths[s] = File("p" + std::to_string(s) + ".sh");
      slots[s] = paths[s];
    }
    Start(screenWidth, bartest::SlotFile(slots));
    Mouse().MoveTo(5, 300);  // off the bar
  }

  std::vector<std::string> Opened() {
    std::vector<std::string> files;
    for (const auto& call : os->shell().opens()) files.push_back(call.file);
    return files;
  }

  // Keyed by the slot that held the path at the start. A swap leaves this map alone, so paths[2]
  // found in slot 5 proves that the content of slot 2 moved there.
  std::map<int, std::string> paths;
};

TEST_F(PointerTest, PressedTileIsTheSlotShiftedUnderATwoPixelBlackEdge) {
  StartWithTen();
  form().Drawpushedbtn(3);
  const Surface& tile = form().picpush();
  const Surface image = SlotArea(Image(), 3);
  for (int y = 0; y < 32; ++y)
    for (int x = 0; x < 32; ++x) {
      const platform::Color want = (x < 2 || y < 2) ? platform::kBlack : image.Pixel(x - 1, y - 1);
      ASSERT_EQ(tile.Pixel(x, y), want) << x << "," << y;
    }
  // The slot's own top-left corner shows at (1, 1) no more: the edge covers it.
  EXPECT_EQ(tile.Pixel(3, 3), fake::FakeIcons::ColorFor(paths[3]));
}

// The order of calls matters. The drag-target look adds its tint to the pixels already on the bar,
// the pressed look needs the tile that Drawpushedbtn built just before, and the normal look must
// undo them all, so that the whole bar equals its earlier copy.
TEST_F(PointerTest, EachLookByItsRecipe) {
  StartWithTen();
  const Surface image = SlotArea(Image(), 4);
  const Surface before = Picbar();

  form().DrawHoverLook(4);
  EXPECT_TRUE(SlotArea(Picbar(), 4) == Tinted(image, kCaption));
  // The caption tint over the icon and over the frame's edges.
  EXPECT_EQ(Picbar().Pixel(slotX(4) + 10, 10), fake::FakeIcons::ColorFor(paths[4]) | kCaption);
  // The tint ORs colour bits: white has all of them set and stays white, while the edge at column
  // 31 comes out as exactly the caption colour, having no other bits to add.
  EXPECT_EQ(Picbar().Pixel(slotX(4), 10), platform::kWhite);
  EXPECT_EQ(Picbar().Pixel(slotX(4) + 31, 10), kCaption);

  form().DrawDragTargetLook(4);  // over whatever the slot shows
  EXPECT_TRUE(SlotArea(Picbar(), 4) == Tinted(Tinted(image, kCaption), kBlue));

  form().Drawpushedbtn(4);
  form().DrawPressedLook(4);
  EXPECT_TRUE(SlotArea(Picbar(), 4) == bartest::PressedOf(image));
  EXPECT_EQ(Picbar().Pixel(slotX(4), 0), kCaption);  // the black edge, tinted

  form().DrawNormalLook(4);
  EXPECT_TRUE(Picbar() == before);
}

TEST_F(PointerTest, LooksOfNoSlotChangeNothing) {
  StartWithTen(2400);  // wide enough to show where a slot 66 would lie
  const Surface before = Picbar();
  // -1 is what ContextSlot reports over the logo area, 51 is the first index past the table's last
  // slot 50, and 66 stands for no selection. The looks must ignore all three instead of drawing at
  // slotX(s).
  for (int s : {-1, 51, 66}) {
    form().DrawNormalLook(s);
    form().DrawHoverLook(s);
    form().DrawPressedLook(s);
    form().DrawDragTargetLook(s);
  }
  EXPECT_TRUE(Picbar() == before);
}

// With a button held, the slot in the pointer's column becomes the drag target even below the bar,
// and the old target returns to normal. Coming back to the pressed slot redraws the pressed look
// but leaves the last target marked: 7 still looks like a drag target while the pointer is in
// column 2.
TEST_F(PointerTest, LooksDuringAClickAndADrag) {
  StartWithTen();
  MoveToSlot(2);
  EXPECT_EQ(LookOf(2), Look::Hover);
  Mouse().Press();
  EXPECT_EQ(LookOf(2), Look::Pressed);
  EXPECT_EQ(form().PressedSlot(), 2);
  EXPECT_TRUE(View().shown() == Picbar());  // the press refreshes
  MoveToSlot(5);
  EXPECT_EQ(LookOf(2), Look::Hover);
  EXPECT_EQ(LookOf(5), Look::DragTarget);
  EXPECT_EQ(form().DragTargetSlot(), 5);
  MoveToSlot(7, 200);  // below the bar, in column 7
  EXPECT_EQ(LookOf(5), Look::Normal);
  EXPECT_EQ(LookOf(7), Look::DragTarget);
  MoveToSlot(2, 200);
  EXPECT_EQ(LookOf(2), Look::Pressed);  // the tile as last built
  EXPECT_EQ(LookOf(7), Look::DragTarget);
  EXPECT_TRUE(OthersNormal({2, 7}));
}

// Right after a start the stored target is already 0, so reaching slot 0 is no change of target
// and draws no mark on it. The move still counts as a drag: slot 3 falls back to hover and the
// release swaps 0 and 3.
TEST_F(PointerTest, FirstSlotADragReachesWhenItIsTheOldTargetGetsNoMarkButSwaps) {
  StartWithTen();
  MoveToSlot(3);
  Mouse().Press();
  MoveToSlot(0);
  EXPECT_EQ(LookOf(0), Look::Normal);
  EXPECT_EQ(LookOf(3), Look::Hover);
  Mouse().Release();
  EXPECT_EQ(Slot(0), paths[3]);
  EXPECT_EQ(Slot(3), paths[0]);
}

// A sequence of pointer steps over slots 0..9 and what it leaves.
struct Step {
  enum Kind { Move, Press, Release, PointerOnly } kind;
  int x = 0, y = 0, button = kButtonLeft;
};
Step M(int x, int y = 10) {
  return {Step::Move, x, y};
}
Step P(int button = kButtonLeft) {
  return {Step::Press, 0, 0, button};
}
Step R(int button = kButtonLeft) {
  return {Step::Release, 0, 0, button};
}
// The pointer jumps there with no move reported (a fast hand).
Step Jump(int x, int y = 10) {
  return {Step::PointerOnly, x, y};
}

// The expectations list exceptions alone. Slots missing from holds must keep their own path, so a
// swap of 2 and 5 is written {{2, 5}, {5, 2}}, and an empty opened means that the shell was not
// called.
struct Scenario {
  const char* name;
  std::vector<Step> steps;
  std::vector<int> opened;    // slots whose stored path was opened, in order
  std::map<int, int> holds;   // slot -> the slot whose path it holds now
  std::map<int, Look> looks;  // every other slot wears the normal look
};

TEST_F(PointerTest, ScenarioTable) {
  // A release in the column of the slot this press took opens its stored path, at any height (y
  // 200 and 400 here). A release elsewhere swaps with the last slot the drag marked, provided the
  // pointer's row is at most 32. Over the logo area or past the right end that is the last slot
  // crossed: 2, 5, 7, logo swaps 2 and 7. If this press marked no target, nothing moves and a
  // pressed slot keeps its pressed look.
  const Scenario scenarios[] = {
      {"click", {M(X(2)), P(), R()}, {2}, {}, {{2, Look::Hover}}},
      {"middle-button click",
       {M(X(2)), P(kButtonMiddle), R(kButtonMiddle)},
       {2},
       {},
       {{2, Look::Hover}}},
      {"press, straight down off the bar, release in the same column",
       {M(X(2)), P(), M(X(2), 200), R()},
       {2},
       {},
       {{2, Look::Hover}}},
      {"release off the bar's right end of the column",
       {M(slotX(2) + 1), P(), M(slotX(2) + 31, 400), R()},
       {2},
       {},
       {{2, Look::Hover}}},
      {"drag onto another slot, release in the top rows",
       {M(X(2)), P(), M(X(5)), R()},
       {},
       {{2, 5}, {5, 2}},
       {}},
      {"drag, release on screen row 32",
       {M(X(2)), P(), M(X(5), 32), R()},
       {},
       {{2, 5}, {5, 2}},
       {}},
      {"drag, release on screen row 33",
       {M(X(2)), P(), M(X(5), 33), R()},
       {},
       {},
       {{2, Look::Hover}, {5, Look::DragTarget}}},
      {"middle-button drag",
       {M(X(2)), P(kButtonMiddle), M(X(5)), R(kButtonMiddle)},
       {},
       {{2, 5}, {5, 2}},
       {}},
      {"drag onto B, then down into column C",
       {M(X(2)), P(), M(X(5)), M(X(7), 100), R()},
       {},
       {},
       {{2, Look::Hover}, {7, Look::DragTarget}}},
      {"...and the next hover change clears both",
       {M(X(2)), P(), M(X(5)), M(X(7), 100), R(), M(X(9))},
       {},
       {},
       {{9, Look::Hover}}},
      {"drag onto B and back, release on A",
       {M(X(2)), P(), M(X(5)), M(X(2)), R()},
       {2},
       {},
       {{2, Look::Hover}, {5, Look::DragTarget}}},
      {"drag over B and C into the logo area",
       {M(X(2)), P(), M(X(5)), M(X(7)), M(20), R()},
       {},
       {{2, 7}, {7, 2}},
       {}},
      {"drag into the logo area, released below the bar",
       {M(X(2)), P(), M(X(5)), M(20, 60), R()},
       {},
       {},
       {{2, Look::Hover}, {5, Look::DragTarget}}},
      {"drag off the bar's right end, released in the top rows",
       {M(X(2)), P(), M(X(5)), M(1000), R()},
       {},
       {{2, 5}, {5, 2}},
       {}},
      // A release swaps only what its own press and drag marked.
      {"click in the logo area after a click on slot 5",
       {M(X(5)), P(), R(), M(20), P(), R()},
       {5},
       {},
       {{5, Look::Hover}}},
      {"press on slot 0 dragged straight into the logo area after an older drag",
       {M(X(2)), P(), M(X(4)), M(X(4), 100), R(), M(X(0)), P(), M(20), R()},
       {},
       {},
       {{0, Look::Pressed}}},
      {"release over a slot that no move reached",
       {M(X(3)), P(), M(X(4)), M(X(4), 100), R(), M(X(2)), P(), Jump(X(6)), R()},
       {},
       {},
       {{2, Look::Pressed}}},
      {"drag past the bar's end, which marks nothing, released in the top rows",
       {M(X(2)), P(), M(1000), R()},
       {},
       {},
       {{2, Look::Pressed}}},
      {"press in the logo area, held onto the slot an earlier click pressed",
       {M(X(5)), P(), R(), M(20), P(), M(X(5)), R()},
       {5},
       {},
       {{5, Look::Hover}}},
      {"press in the logo area, held across slots: the hover follows",
       {M(20), P(), M(X(3)), M(X(6)), R()},
       {},
       {},
       {{6, Look::Hover}}},
  };
  for (const Scenario& sc : scenarios) {
    SCOPED_TRACE(sc.name);
    // A fresh start per row: the pressed slot and the drag looks can outlive a release, so marks
    // of one scenario would change the next.
    StartWithTen();
    for (const Step& step : sc.steps) {
      switch (step.kind) {
        case Step::Move:
          Mouse().MoveTo(step.x, step.y);
          break;
        case Step::Press:
          Mouse().Press(step.button);
          break;
        case Step::Release:
          Mouse().Release(step.button);
          break;
        case Step::PointerOnly:
          // No move event reaches the bar here, so the drag marks stay as they were while the
          // release finds the pointer somewhere else.
          os->input().MovePointer(step.x, step.y);
          break;
      }
    }
    std::vector<std::string> want;
    for (int s : sc.opened) want.push_back(paths[s]);
    EXPECT_EQ(Opened(), want);
    for (int s = 0; s < 10; ++s) {
      auto held = sc.holds.find(s);
      EXPECT_EQ(Slot(s), paths[held == sc.holds.end() ? s : held->second]) << "slot " << s;
    }
    for (int s = 0; s <= 27; ++s) {
      auto look = sc.looks.find(s);
      const Look wantLook = look == sc.looks.end() ? Look::Normal : look->second;
      EXPECT_EQ(LookOf(s), wantLook) << "slot " << s << " is " << bartest::LookName(LookOf(s));
    }
    // A swap moves the images too, and the group image keeps it.
    for (const auto& [s, from] : sc.holds) {
      EXPECT_EQ(Image().Pixel(slotX(s) + 10, 10), fake::FakeIcons::ColorFor(paths[from]));
    }
    launcher.reset();
  }
}

TEST_F(PointerTest, SwapIsStoredAndTheNextMoveHighlightsTheSlotUnderThePointer) {
  StartWithTen();
  MoveToSlot(2);
  Mouse().Press();
  MoveToSlot(5);
  Mouse().Release();
  EXPECT_TRUE(Picbar() == Image());
  MoveToSlot(5, 11);
  EXPECT_EQ(LookOf(5), Look::Hover);
  EXPECT_TRUE(OthersNormal({5}));
  launcher->Unload();
  const std::string file = *dir.Read("setting.ini");
  EXPECT_NE(file.find("\"" + paths[2] + "\""), std::string::npos);
  // Slots are written in order, so after swapping 2 and 5 the file must read p1, p5, p3 and later
  // p4, p2, p6. The positions of the paths in the text stand in for the slot numbers.
  EXPECT_LT(file.find(paths[1]), file.find(paths[5]));
  EXPECT_LT(file.find(paths[5]), file.find(paths[3]));
  EXPECT_LT(file.find(paths[4]), file.find(paths[2]));
  EXPECT_LT(file.find(paths[2]), file.find(paths[6]));
}

TEST_F(PointerTest, SwapWithAnEmptySlot) {
  StartWithTen();
  MoveToSlot(2);
  Mouse().Press();
  MoveToSlot(20);
  Mouse().Release();
  EXPECT_EQ(Slot(2), "");
  EXPECT_EQ(Slot(20), paths[2]);
  Surface empty(960, 32, bartest::kMenu);
  bar::DrawSlotFrame(empty, 2);
  EXPECT_TRUE(SlotArea(Image(), 2) == SlotArea(empty, 2));
}

TEST_F(PointerTest, ASwapKeepsOtherSlotsLooksOutOfTheGroupImage) {
  StartWithTen();
  MoveToSlot(2);
  fake::AsFake(form().Window()).FireKeyDown(platform::kKeyRight);
  fake::AsFake(form().Window()).FireKeyDown(platform::kKeyRight);  // the selection on slot 4
  const Surface clean4 = SlotArea(Image(), 4);
  ASSERT_EQ(LookOf(4), Look::Hover);
  Mouse().Press();
  MoveToSlot(7);
  Mouse().Release();
  EXPECT_EQ(Slot(7), paths[2]);
  EXPECT_TRUE(SlotArea(Image(), 4) == clean4);
  EXPECT_EQ(LookOf(4), Look::Hover);  // the bar still shows the selection
  form().DrawNormalLook(4);
  EXPECT_TRUE(Picbar() == Image());
}

TEST_F(PointerTest, RightClickOpensTheMenuThenShowsThePressedLook) {
  StartWithTen();
  MoveToSlot(6);
  os->dialogs().AnswerPopupMenu(std::nullopt);
  Mouse().Press(kButtonRight);
  ASSERT_EQ(os->dialogs().popupMenus().size(), 1u);
  const std::vector<std::string> items{"登録削除", "登録変更", "Skinchange", "about", "終了"};
  EXPECT_EQ(os->dialogs().popupMenus()[0].items, items);
  EXPECT_EQ(os->dialogs().popupMenus()[0].pointer.x, X(6));
  EXPECT_EQ(form().ContextSlot(), 6);
  EXPECT_EQ(form().PressedSlot(), 6);
  EXPECT_EQ(LookOf(6), Look::Pressed);
  EXPECT_NE(app().MadeContextMenus(), nullptr);
  // The release belongs to the menu: nothing opens.
  Mouse().Release(kButtonRight);
  EXPECT_TRUE(os->shell().opens().empty());
}

// The earlier click leaves 6 as the pressed slot. A right press with no slot under it sets
// ContextSlot to -1 but must neither touch PressedSlot nor draw.
TEST_F(PointerTest, RightClickOverTheLogoAreaOpensTheMenuWithNoSlot) {
  StartWithTen();
  MoveToSlot(6);
  Mouse().Click();
  Mouse().MoveTo(30, 10);
  const Surface before = Picbar();
  Mouse().Press(kButtonRight);
  EXPECT_EQ(os->dialogs().popupMenus().size(), 1u);
  EXPECT_EQ(form().ContextSlot(), -1);
  EXPECT_EQ(form().PressedSlot(), 6);
  EXPECT_TRUE(Picbar() == before);
}

// Deletion finishes inside the press, before the pressed look is drawn, so that look shows the
// emptied slot. The group image holds just the bare frame, with no trace of the press.
TEST_F(PointerTest, RightClickThenDeleteLeavesThePressedLookOfTheEmptiedSlot) {
  StartWithTen();
  MoveToSlot(6);
  os->dialogs().AnswerPopupMenuItem("登録削除");
  os->dialogs().AnswerMessageBox(platform::MessageAnswer::Yes);
  Mouse().Press(kButtonRight);
  EXPECT_EQ(Slot(6), "");
  EXPECT_EQ(LookOf(6), Look::Pressed);
  Surface empty(960, 32, bartest::kMenu);
  bar::DrawSlotFrame(empty, 6);
  EXPECT_TRUE(SlotArea(Image(), 6) == SlotArea(empty, 6));
}

TEST_F(PointerTest, RightClickThenEndRunsTheShutdownAndDrawsNothingMore) {
  StartWithTen();
  MoveToSlot(6);
  const Surface before = Picbar();
  os->dialogs().AnswerPopupMenuItem("終了");
  Mouse().Press(kButtonRight);
  EXPECT_EQ(os->process().exitCount(), 1);
  EXPECT_TRUE(dir.Exists("setting.ini"));
  EXPECT_EQ(os->sound().plays().size(), 1u);
  EXPECT_TRUE(Picbar() == before);
  // Still the starting value: after the shutdown the press goes no further and does not record
  // slot 6.
  EXPECT_EQ(form().PressedSlot(), 0);
}

TEST_F(PointerTest, ToolTipIsTheFullStoredPath) {
  StartWithTen();
  MoveToSlot(3);
  EXPECT_EQ(View().toolTip(), paths[3]);
  MoveToSlot(15);
  EXPECT_EQ(View().toolTip(), "");
  Mouse().MoveTo(20, 10);  // the logo area keeps the last tip
  EXPECT_EQ(View().toolTip(), "");
  MoveToSlot(0);
  EXPECT_EQ(View().toolTip(), paths[0]);
}

TEST_F(PointerTest, MovesOverSlotOneAndOnHideTheMenuButNotOverSlotZero) {
  StartWithTen();
  menu::MenuWindow& popup = app().MenuWindow();
  fake::AsFake(popup.Window()).Show();
  MoveToSlot(0);
  EXPECT_TRUE(popup.Window().Visible());
  Mouse().MoveTo(20, 10);
  EXPECT_TRUE(popup.Window().Visible());
  MoveToSlot(1);
  EXPECT_FALSE(popup.Window().Visible());
}

TEST_F(PointerTest, MovesInTheTopRowsExpandTheMessageAndNameTheFile) {
  StartWithTen();
  message::MessageWindow& msg = app().MessageWindow();
  fake::AsFake(msg.Window()).Resize(675, msg.Window().Height());  // collapsed to the mascot
  fake::LiveTimer(os->clock(), msg.Timer1()).SetEnabled(false);
  std::size_t mark = os->text().mark();
  MoveToSlot(4, 31);
  EXPECT_EQ(msg.Window().Width(), message::kExpandedWidth);
  EXPECT_TRUE(msg.Timer1().Enabled());
  std::vector<std::string> texts = os->text().TextsOn(msg.Picture1(), mark);
  ASSERT_FALSE(texts.empty());
  EXPECT_EQ(texts.back(), "「\u2068p4.sh\u2069」 をオープンする ");
  // Held below the bar: the drag-target look moves on, the message does
  // not hear of it.
  Mouse().Press();
  mark = os->text().mark();
  MoveToSlot(6, 33);
  MoveToSlot(7, 120);
  EXPECT_TRUE(os->text().TextsOn(msg.Picture1(), mark).empty());
  EXPECT_EQ(LookOf(7), Look::DragTarget);
  MoveToSlot(15, 20);
  const std::vector<std::string> shown = os->text().TextsOn(msg.Picture1(), mark);
  ASSERT_FALSE(shown.empty());
  EXPECT_EQ(shown.back(), "登録されていない");
}

TEST_F(PointerTest, EveryMoveOverASlotRefreshesAndNoneOverTheLogoArea) {
  StartWithTen();
  MoveToSlot(3);
  const int refreshes = View().refreshCount();
  MoveToSlot(3, 11);  // same slot: nothing drawn, still refreshed
  EXPECT_EQ(View().refreshCount(), refreshes + 1);
  const Surface before = Picbar();
  Mouse().MoveTo(10, 10);
  Mouse().MoveTo(40, 20);
  EXPECT_EQ(View().refreshCount(), refreshes + 1);
  EXPECT_TRUE(Picbar() == before);
  EXPECT_EQ(form().HighlightSlot(), 3);
}

TEST_F(PointerTest, LeavingTheBarKeepsTheLastHoverLook) {
  StartWithTen();
  MoveToSlot(3);
  Mouse().MoveTo(X(3), 600);
  EXPECT_EQ(LookOf(3), Look::Hover);
  EXPECT_EQ(form().HighlightSlot(), 3);
}

TEST_F(PointerTest, AClickGivesTheBarTheKeyboardFocus) {
  StartWithTen();
  auto& bar = fake::AsFake(form().Window());
  EXPECT_FALSE(bar.focused());
  MoveToSlot(3);
  Mouse().Click();
  EXPECT_TRUE(bar.focused());
}

TEST_F(PointerTest, PositionsPastTheLastTableSlotActLikeTheLogoArea) {
  StartWithTen(2400);  // the bar is 2336 pixels: slots 51 and on would show
  MoveToSlot(50);
  ASSERT_EQ(LookOf(50), Look::Hover);
  const Surface before = Picbar();
  const int refreshes = View().refreshCount();
  // From the first pixel after slot 50 to the bar's last pixel, 2335. These columns lie on the bar
  // but have no entry in the table, so a slot computed from x must be rejected before it is used
  // as an index.
  for (int x : {slotX(51), slotX(51) + 5, 2200, 2335}) Mouse().MoveTo(x, 10);
  EXPECT_TRUE(Picbar() == before);
  EXPECT_EQ(View().refreshCount(), refreshes);
  EXPECT_EQ(form().HighlightSlot(), 50);
  Mouse().Click();
  EXPECT_TRUE(os->shell().opens().empty());
  EXPECT_TRUE(Picbar() == before);
  Mouse().Press(kButtonRight);
  EXPECT_EQ(form().ContextSlot(), -1);
  // A drag that ends there swaps like one that ends over the logo area.
  MoveToSlot(2);
  Mouse().Press();
  MoveToSlot(5);
  // Marks nothing, so 5 remains the target and the release at row 10 swaps 2 and 5.
  Mouse().MoveTo(2300, 10);
  Mouse().Release();
  EXPECT_EQ(Slot(2), paths[5]);
  EXPECT_EQ(Slot(5), paths[2]);
}

// Launching goes through ShortPath: slot 3 has an existing file and is opened by its path, while a
// missing file and an empty slot both become the 560 blanks and are still opened. 66 and -1 return
// without an open, which makes three calls in all.
TEST_F(PointerTest, LaunchSlotOpensTheShortFormAndKeepsThePath) {
  StartWithTen();
  form().LaunchSlot(3);
  const std::string blanks(560, ' ');
  form().Slots().At(0, 11) = dir.file("gone.sh");
  form().LaunchSlot(11);
  form().LaunchSlot(12);  // empty
  form().LaunchSlot(66);  // no selection: nothing
  form().LaunchSlot(-1);
  EXPECT_EQ(Opened(), (std::vector<std::string>{paths[3], blanks, blanks}));
  for (const auto& call : os->shell().opens()) EXPECT_TRUE(call.parameters.empty());
  EXPECT_EQ(Slot(3), paths[3]);
  EXPECT_EQ(Slot(11), dir.file("gone.sh"));
}

// A click hands over the text of the slot unchanged, unlike LaunchSlot: no short form is asked
// for, a missing file goes out by its path and an empty slot opens the empty string.
TEST_F(PointerTest, AClickOpensTheStoredPathEvenWhenItHasNoShortForm) {
  StartWithTen();
  form().Slots().At(0, 1) = dir.file("gone.sh");
  MoveToSlot(1);
  Mouse().Click();
  MoveToSlot(12);
  Mouse().Click();
  EXPECT_EQ(Opened(), (std::vector<std::string>{dir.file("gone.sh"), ""}));
  EXPECT_TRUE(os->shell().shortPathQueries().empty());
}

// A refused open is dropped without a message, and the slot ends in the hover look just as after a
// successful click.
TEST_F(PointerTest, AFailedOpenShowsNothing) {
  StartWithTen();
  os->shell().SetOpenResult(false);
  MoveToSlot(3);
  Mouse().Click();
  EXPECT_TRUE(os->dialogs().messageBoxes().empty());
  EXPECT_EQ(LookOf(3), Look::Hover);
}

TEST(ShortPath, TheShellsShortFormOrBlanks) {
  fake::TempDir dir;
  fake::FakePlatform os(dir.path());
  bartest::FakeBarHost host(dir.path());
  bar::Bar form(os.platform(), host);
  dir.Write("a b.txt", "x");
  const std::string there = dir.file("a b.txt");
  EXPECT_EQ(form.ShortPath(there), there);
  EXPECT_EQ(form.ShortPath(""), std::string(560, ' '));
  EXPECT_EQ(form.ShortPath(dir.file("none")), std::string(560, ' '));
  // A short form longer than the buffer stays whole.
  std::string deep = dir.path();
  while (deep.size() < 700) {
    deep += "/folder-with-a-rather-long-name";
    ASSERT_TRUE(dir.MakeFolder(deep.substr(dir.path().size() + 1)));
  }
  EXPECT_EQ(form.ShortPath(deep), deep);
}

TEST(CutAtNul, TheTextBeforeTheFirstNul) {
  using namespace std::string_literals;
  // The s suffix keeps the characters after a NUL in the string; a plain literal would stop at the
  // first one and leave nothing to cut.
  const struct {
    std::string in, out;
  } cases[] = {
      {"ab\0cd"s, "ab"}, {"abcd", "abcd"}, {"\0abc"s, ""}, {"", ""}, {"a\0b\0c"s, "a"},
  };
  for (const auto& c : cases) EXPECT_EQ(bar::CutAtNul(c.in), c.out);
}

}  // namespace
