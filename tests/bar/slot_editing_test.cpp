// SPDX-License-Identifier: MIT
// Slot editing: registering through the open dialog, deleting after the
// question, drops of files, and the bar's context menu that offers them.
#include "bar/bar.h"
#include "bar/bar_menu.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "bar/bar_fixture.h"
#include "platform/pictures.h"

namespace {

using bar::slotX;
using bartest::kLight;
using bartest::kMenu;
using bartest::Look;
using bartest::SlotArea;
using platform::MessageAnswer;
using platform::Surface;

class SlotEditingTest : public bartest::BarTest {
 protected:
  void StartWithTwo() {
    a = File("a.sh");
    b = File("b.txt");
    Start(1024, bartest::SlotFile({{2, a}, {3, b}}));
  }

  // Slot s as a freshly built group image draws it for path.
  Surface Fresh(int s, const std::string& path) {
    // Builds the expected picture without the launcher: menu colour, then the icon, then the
    // frame, whose lines have to lie over the icon. An empty path skips the icon, which gives the
    // look of a free slot.
    Surface want(960, 32, kMenu);
    if (!path.empty())
      fake::FakeIcons().DrawIcon(want, slotX(s), 0, path);  // same colour as the launcher's
    bar::DrawSlotFrame(want, s);
    return SlotArea(want, s);
  }

  // The menu opens during the press, so its answer must be queued first. Answers for a dialog or
  // message box that the command brings up have to be queued before this call for the same reason.
  void RightClickOn(int s, const std::string& item) {
    MoveToSlot(s);
    os->dialogs().AnswerPopupMenuItem(item);
    Mouse().Press(platform::kButtonRight);
  }

  std::string a, b;
};

TEST_F(SlotEditingTest, BarMenuHoldsItsFiveCommandsInOrder) {
  EXPECT_EQ(bar::BarMenuItems(),
            (std::vector<std::string>{"登録削除", "登録変更", "Skinchange", "about", "終了"}));
}

TEST_F(SlotEditingTest, RegisterAsksWithItsTitleAndFiltersAndDrawsTheSlot) {
  StartWithTwo();
  const std::string c = File("c.sh");
  os->dialogs().AnswerOpenFile(c);
  form().RegisterSlot(5);
  ASSERT_EQ(os->dialogs().openFiles().size(), 1u);
  const auto& call = os->dialogs().openFiles()[0];
  EXPECT_EQ(call.title, "ボタンの登録");
  ASSERT_EQ(call.filters.size(), 2u);
  EXPECT_EQ(call.filters[0].description, "実行可能ファイル");
  EXPECT_EQ(call.filters[0].pattern, "*.exe");
  EXPECT_EQ(call.filters[1].description, "すべてのファイル");
  EXPECT_EQ(call.filters[1].pattern, "*.*");

  EXPECT_EQ(Slot(5), c);
  // One lookup for the new path: the icon is fetched once, yet it must appear on both the bar and
  // the group image.
  EXPECT_EQ(os->icons().LookupsOf(c), 1u);
  // The slot's area as a build would draw it.
  EXPECT_TRUE(SlotArea(Picbar(), 5) == Fresh(5, c));
  EXPECT_TRUE(Picbar() == Image());
  // Slot 5's frame leaves its light line's last pixel in slot 6's edge, on
  // the bar and in the group image.
  EXPECT_EQ(Picbar().Pixel(slotX(6), 1), kLight);
  EXPECT_EQ(Image().Pixel(slotX(6), 1), kLight);
}

TEST_F(SlotEditingTest, ChangeOnAnOccupiedSlotReplacesItWithoutAQuestion) {
  StartWithTwo();
  const std::string c = File("c.sh");
  os->dialogs().AnswerOpenFile(c);
  RightClickOn(2, "登録変更");
  EXPECT_EQ(Slot(2), c);
  EXPECT_TRUE(os->dialogs().messageBoxes().empty());
  EXPECT_TRUE(SlotArea(Image(), 2) == Fresh(2, c));
  EXPECT_EQ(LookOf(2), Look::Pressed);  // the right press goes on after the command
}

// Three ways to end with nothing stored: the dialog is cancelled, the pointer has no slot under
// it, or the slot is 66. The last two still show the dialog, hence three calls, and drop the file
// that was chosen.
TEST_F(SlotEditingTest, CancelOrNoSlotStoresAndDrawsNothing) {
  StartWithTwo();
  const Surface bar = Picbar();
  const Surface image = Image();
  form().RegisterSlot(5);  // cancelled: the queue is empty
  os->dialogs().AnswerOpenFile(File("c.sh"));
  Mouse().MoveTo(20, 10);
  os->dialogs().AnswerPopupMenuItem("登録変更");
  Mouse().Press(platform::kButtonRight);  // over the logo area
  os->dialogs().AnswerOpenFile(File("d.sh"));
  form().RegisterSlot(66);
  EXPECT_EQ(os->dialogs().openFiles().size(), 3u);
  EXPECT_TRUE(Picbar() == bar);
  EXPECT_TRUE(Image() == image);
  // bar::kLastSlot still names the namespace although a local surface is called bar, because a
  // name before :: is looked up among namespaces and types, not variables.
  for (int s = 0; s <= bar::kLastSlot; ++s) EXPECT_EQ(Slot(s), s == 2 ? a : s == 3 ? b : "") << s;
}

// Deletion asks with the stored path as the title and the first line, and goes ahead on Yes. Its
// sound plays in the background, unlike the one at shutdown, which is played in Wait mode.
TEST_F(SlotEditingTest, DeleteAsksWithThePathThenEmptiesTheSlotAndPlaysTheSound) {
  StartWithTwo();
  os->dialogs().AnswerMessageBox(MessageAnswer::Yes);
  RightClickOn(3, "登録削除");
  ASSERT_EQ(os->dialogs().messageBoxes().size(), 1u);
  const auto& box = os->dialogs().messageBoxes()[0];
  EXPECT_EQ(box.text, b + "\r" + "削除していいですか。");
  EXPECT_EQ(box.title, b);
  EXPECT_EQ(box.buttons, platform::MessageButtons::YesNo);
  EXPECT_EQ(Slot(3), "");
  EXPECT_EQ(Slot(2), a);
  EXPECT_TRUE(SlotArea(Image(), 3) == Fresh(3, ""));
  // Redrawing slot 3 as a bare frame has to leave the light pixel that spills into slot 4's edge.
  EXPECT_EQ(Image().Pixel(slotX(4), 1), kLight);
  ASSERT_EQ(os->sound().plays().size(), 1u);
  EXPECT_EQ(os->sound().plays()[0].path, dir.file("noroi.wav"));
  EXPECT_EQ(os->sound().plays()[0].mode, platform::SoundMode::Background);
  EXPECT_FALSE(os->process().exited());
}

// One No is queued and one box expected: on the empty slot 9 and over the logo area the command
// ends before it asks.
TEST_F(SlotEditingTest, DeleteAnsweredNoOnAnEmptySlotOrOverTheLogoChangesNothing) {
  StartWithTwo();
  const Surface image = Image();
  os->dialogs().AnswerMessageBox(MessageAnswer::No);
  RightClickOn(3, "登録削除");
  RightClickOn(9, "登録削除");
  Mouse().MoveTo(20, 10);
  os->dialogs().AnswerPopupMenuItem("登録削除");
  Mouse().Press(platform::kButtonRight);
  EXPECT_EQ(os->dialogs().messageBoxes().size(), 1u);  // only the occupied slot asks
  EXPECT_EQ(Slot(3), b);
  EXPECT_TRUE(Image() == image);
  EXPECT_TRUE(os->sound().plays().empty());
}

TEST_F(SlotEditingTest, EndFromTheBarMenuRunsTheShutdown) {
  StartWithTwo();
  RightClickOn(3, "終了");
  EXPECT_EQ(os->process().exitCount(), 1);
  ASSERT_FALSE(os->sound().plays().empty());
  EXPECT_EQ(os->sound().plays().back().mode, platform::SoundMode::Wait);
  EXPECT_TRUE(dir.Exists("0.bmp"));
}

TEST_F(SlotEditingTest, EditsReachTheSlotFileAndTheCachedImageAtShutdown) {
  StartWithTwo();
  const std::string c = File("c.sh");
  os->dialogs().AnswerMessageBox(MessageAnswer::Yes);
  RightClickOn(2, "登録削除");
  os->dialogs().AnswerOpenFile(c);
  RightClickOn(7, "登録変更");
  // Copied before Unload, which ends the run; it is compared with the saved file and again with
  // the next run's image.
  const Surface image = Image();
  launcher->Unload();
  EXPECT_EQ(*dir.Read("setting.ini"), bartest::SlotFile({{3, b}, {7, c}}));
  auto saved = platform::DecodeBmp(*dir.Read("0.bmp"));
  ASSERT_TRUE(saved);
  EXPECT_TRUE(*saved == image);
  EXPECT_TRUE(SlotArea(*saved, 2) == Fresh(2, ""));
  EXPECT_TRUE(SlotArea(*saved, 7) == Fresh(7, c));
  // The next run with the cache on shows the same, with no lookup.
  dir.Write("ralo.ini", "\"\"\r\n8\r\n#TRUE#\r\n");
  // No slot file is passed, so this run starts from the setting.ini and 0.bmp that Unload wrote.
  // The empty lookup list shows that the icons came from the saved picture and not from the files.
  Start(1024);
  EXPECT_TRUE(Image() == image);
  EXPECT_TRUE(os->icons().lookups().empty());
}

TEST_F(SlotEditingTest, ThreeFilesDroppedOnAnEmptySlotRegisterTheFirst) {
  StartWithTwo();
  const std::vector<std::string> files{File("x.sh"), File("y.sh"), File("z.sh")};
  MoveToSlot(6);
  EXPECT_TRUE(Mouse().DropFiles(files));
  EXPECT_EQ(Slot(6), files[0]);
  EXPECT_EQ(Slot(7), "");
  EXPECT_TRUE(os->shell().opens().empty());
  EXPECT_EQ(os->icons().LookupsOf(files[0]), 1u);
  EXPECT_EQ(os->icons().LookupsOf(files[1]), 0u);
  EXPECT_TRUE(SlotArea(Image(), 6) == Fresh(6, files[0]));
  // The bar shows the slot plain although the pointer rests on it: registering draws the new slot
  // without the hover look.
  EXPECT_TRUE(SlotArea(Picbar(), 6) == Fresh(6, files[0]));
}

// The program in slot 2 is started once per file and the empty name is skipped, so four names give
// three opens. Each file travels as a single parameter, which keeps the blank in "x y.txt" from
// splitting it.
TEST_F(SlotEditingTest, FilesDroppedOnAnOccupiedSlotGoToItsProgramOneByOne) {
  StartWithTwo();
  const std::vector<std::string> files{File("x y.txt"), "", File("-z.txt"), File("w.txt")};
  const Surface bar = Picbar();
  const Surface image = Image();
  form().PicbarDrop({true, files}, slotX(2) + 3);
  ASSERT_EQ(os->shell().opens().size(), 3u);
  const std::vector<std::string> order{files[0], files[2], files[3]};
  for (std::size_t i = 0; i < order.size(); ++i) {
    EXPECT_EQ(os->shell().opens()[i].file, a);
    EXPECT_EQ(os->shell().opens()[i].parameters, std::vector<std::string>{order[i]});
  }
  EXPECT_EQ(Slot(2), a);
  EXPECT_TRUE(Picbar() == bar);
  EXPECT_TRUE(Image() == image);
}

// The slot's program gets the path even though no such file exists: the drop code neither filters
// nor changes it.
TEST_F(SlotEditingTest, AFileGoneSinceTheDropIsPassedAsDelivered) {
  StartWithTwo();
  const std::string gone = dir.file("gone.txt");
  form().PicbarDrop({true, {gone}}, slotX(2) + 3);
  ASSERT_EQ(os->shell().opens().size(), 1u);
  EXPECT_EQ(os->shell().opens()[0].parameters, std::vector<std::string>{gone});
}

TEST_F(SlotEditingTest, DropsWithoutFilesOrOverTheLogoChangeNothing) {
  StartWithTwo();
  const Surface bar = Picbar();
  const std::string x = File("x.sh");
  form().PicbarDrop({false, {x}}, slotX(6) + 3);  // text, say
  form().PicbarDrop({true, {}}, slotX(6) + 3);    // a list with no file
  form().PicbarDrop({true, {""}}, slotX(6) + 3);  // an empty name
  form().PicbarDrop({true, {x}}, 63);
  form().PicbarDrop({true, {x}}, 2);
  form().PicbarDrop({false, {}}, slotX(2) + 3);
  EXPECT_TRUE(Picbar() == bar);
  EXPECT_TRUE(os->shell().opens().empty());
  for (int s = 0; s <= bar::kLastSlot; ++s) EXPECT_EQ(Slot(s), s == 2 ? a : s == 3 ? b : "") << s;
}

TEST_F(SlotEditingTest, DropsPastTheLastTableSlotChangeNothing) {
  Start(2400);
  const Surface bar = Picbar();
  const std::string x = File("x.sh");
  // The view accepts these drops, as the true result shows, but x lies beyond slot 50 and nothing
  // is registered. The last drop, two pixels into slot 50, shows that the table's final slot does
  // take a file.
  EXPECT_TRUE(View().FireDropFiles({x}, slotX(51) + 2, 10));
  EXPECT_TRUE(View().FireDropFiles({x}, 2330, 10));
  EXPECT_TRUE(Picbar() == bar);
  EXPECT_TRUE(View().FireDropFiles({x}, slotX(50) + 2, 10));
  EXPECT_EQ(Slot(50), x);
}

// The drop lands on 8 while 3 is highlighted. Slot 3 goes back to normal on the bar, and its area
// in the group image must be the same before and after, or the hover tint would become part of the
// stored picture.
TEST_F(SlotEditingTest, DropOnAnEmptySlotLeavesTheHoveredSlotNormalInTheGroupImage) {
  StartWithTwo();
  MoveToSlot(3);
  ASSERT_EQ(LookOf(3), Look::Hover);
  const Surface clean3 = SlotArea(Image(), 3);
  const std::string x = File("x.sh");
  form().PicbarDrop({true, {x}}, slotX(8) + 3);
  EXPECT_EQ(LookOf(3), Look::Normal);
  EXPECT_TRUE(SlotArea(Image(), 3) == clean3);
  EXPECT_TRUE(SlotArea(Picbar(), 3) == clean3);
}

TEST_F(SlotEditingTest, ADocumentKeepsItsOwnPath) {
  StartWithTwo();
  // The icon theme answers for the document's type; the slot holds the
  // document all the same.
  const std::string doc = File("notes.txt");
  // Set before registering, because the icon is looked up and drawn during RegisterSlot.
  os->icons().SetIcon(doc, platform::Rgb(10, 200, 10));
  os->dialogs().AnswerOpenFile(doc);
  form().RegisterSlot(9);
  EXPECT_EQ(Slot(9), doc);
  EXPECT_EQ(Image().Pixel(slotX(9) + 9, 9), platform::Rgb(10, 200, 10));
  ASSERT_FALSE(os->icons().lookups().empty());
  EXPECT_EQ(os->icons().lookups().back().path, doc);
}

TEST_F(SlotEditingTest, AnEditKeepsTheKeyboardSelectionOutOfTheGroupImage) {
  StartWithTwo();
  MoveToSlot(3);
  auto& window = fake::AsFake(form().Window());
  for (int i = 0; i < 3; ++i) window.FireKeyDown(platform::kKeyRight);  // selection on 6
  ASSERT_EQ(LookOf(6), Look::Hover);
  const Surface clean6 = SlotArea(Image(), 6);
  os->dialogs().AnswerMessageBox(MessageAnswer::Yes);
  os->dialogs().AnswerPopupMenuItem("登録削除");
  Mouse().Press(platform::kButtonRight);  // the pointer is still on slot 3
  EXPECT_EQ(Slot(3), "");
  EXPECT_TRUE(SlotArea(Image(), 6) == clean6);
  EXPECT_EQ(LookOf(6), Look::Hover);
}

}  // namespace
