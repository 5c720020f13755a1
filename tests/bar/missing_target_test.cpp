// SPDX-License-Identifier: MIT
// Slots whose target is gone: the mark on the bar and never in the group
// images, the hint, the message box of a click, and when they are looked at.
#include <gtest/gtest.h>

#include <map>
#include <string>

#include "bar/bar.h"
#include "bar/bar_fixture.h"
#include "bar/missing_mark.h"
#include "message/message_window.h"

namespace {

using bar::slotX;
using bartest::Look;
using bartest::SlotArea;
using platform::kButtonLeft;
using platform::Surface;

constexpr platform::Color kMarkRed = platform::Rgb(0xD4, 0x20, 0x20);

class MissingTargetTest : public bartest::BarTest {
 protected:
  // Slots 0..3 registered; the targets of those in gone are missing from
  // the start.
  void StartWithFour(std::initializer_list<int> gone, int screenWidth = 1024) {
    std::map<int, std::string> slots;
    for (int s = 0; s < 4; ++s) {
      paths[s] = File("p" + std::to_string(s) + ".sh");
      slots[s] = paths[s];
    }
    dir.Write("setting.ini", bartest::SlotFile(slots, {{7, "/mnt/stick/other.exe"}}));
    os = std::make_unique<fake::FakePlatform>(dir.path(), screenWidth);
    for (int s : gone) os->shell().missingTargets.insert(paths[s]);
    os->input().MovePointer(500, 10);
    launcher = std::make_unique<app::Launcher>(os->platform());
    launcher->Start();
  }

  // Whether slot s on the surface wears the mark: red inside its disc,
  // white on its cross.
  static bool Marked(const Surface& surface, int s) {
    const platform::PixelArea a = bar::MissingMarkArea(slotX(s));
    return surface.Pixel(a.x + 2, a.y + a.height / 2) == kMarkRed &&
           surface.Pixel(a.x + a.width / 2, a.y + a.height / 2) == platform::kWhite;
  }

  int Queries() { return static_cast<int>(os->shell().targetQueries().size()); }

  // The bar slides out of sight and back, as the poll has it do.
  void HideAndLowerBar() {
    Mouse().MoveTo(500, 400);
    os->clock().Advance(1000);
    ASSERT_LE(form().Window().Top(), -bar::kBarHeight * platform::kTwipsPerPixel);
    Mouse().MoveTo(700, 0);
    os->clock().Advance(1000);
    ASSERT_EQ(form().Window().Top(), 0);
  }

  std::map<int, std::string> paths;
};

TEST_F(MissingTargetTest, AGoneTargetIsMarkedOnTheBarAndNeverInTheGroupImage) {
  StartWithFour({1});
  EXPECT_TRUE(Marked(Picbar(), 1));
  EXPECT_FALSE(Marked(Picbar(), 0));
  EXPECT_FALSE(Marked(Image(), 1));
  // Outside the mark the slot is its normal look: the icon and the frame.
  EXPECT_EQ(Picbar().Pixel(slotX(1) + 8, 20), fake::FakeIcons::ColorFor(paths[1]));
  const Surface clean = SlotArea(Image(), 1);
  const Surface shown = SlotArea(Picbar(), 1);
  const platform::PixelArea mark = bar::MissingMarkArea(0);
  for (int y = 0; y < 32; ++y)
    for (int x = 0; x < 32; ++x) {
      const bool inMark =
          x >= mark.x && x < mark.x + mark.width && y >= mark.y && y < mark.y + mark.height;
      if (!inMark) {
        ASSERT_EQ(shown.Pixel(x, y), clean.Pixel(x, y)) << x << "," << y;
      }
    }
  EXPECT_TRUE(OthersNormal({1}));
  // One look at each filled slot of the shown group, none at the others.
  EXPECT_EQ(os->shell().targetQueries(),
            (std::vector<std::string>{paths[0], paths[1], paths[2], paths[3]}));
}

TEST_F(MissingTargetTest, TheMarkStaysOverEveryLookOfTheSlot) {
  StartWithFour({2});
  form().DrawHoverLook(2);
  EXPECT_TRUE(Marked(Picbar(), 2));
  form().Drawpushedbtn(2);
  form().DrawPressedLook(2);
  EXPECT_TRUE(Marked(Picbar(), 2));
  form().DrawNormalLook(2);
  form().DrawDragTargetLook(2);
  EXPECT_TRUE(Marked(Picbar(), 2));
  form().DrawNormalLook(2);
  EXPECT_TRUE(Marked(Picbar(), 2));
  EXPECT_FALSE(Marked(Image(), 2));
}

TEST_F(MissingTargetTest, AClickSaysItCannotBeOpenedAndKeepsTheSlot) {
  StartWithFour({3});
  Mouse().MoveTo(slotX(3) + 16, 10);
  Mouse().Click(kButtonLeft);
  EXPECT_TRUE(os->shell().opens().empty());
  ASSERT_EQ(os->dialogs().messageBoxes().size(), 1u);
  const auto& box = os->dialogs().messageBoxes()[0];
  EXPECT_NE(box.text.find(paths[3]), std::string::npos) << box.text;
  EXPECT_NE(box.text.find("開けません"), std::string::npos) << box.text;
  EXPECT_EQ(box.buttons, platform::MessageButtons::Ok);
  EXPECT_EQ(Slot(3), paths[3]);
  EXPECT_TRUE(Marked(Picbar(), 3));
  // A present slot opens as ever, without a box.
  Mouse().MoveTo(slotX(0) + 16, 10);
  Mouse().Click(kButtonLeft);
  ASSERT_EQ(os->shell().opens().size(), 1u);
  EXPECT_EQ(os->shell().opens()[0].file, paths[0]);
  EXPECT_EQ(os->dialogs().messageBoxes().size(), 1u);
}

TEST_F(MissingTargetTest, AClickLooksAgainSoATargetBackSinceOpens) {
  StartWithFour({3});
  os->shell().missingTargets.clear();
  Mouse().MoveTo(slotX(3) + 16, 10);
  Mouse().Click(kButtonLeft);
  ASSERT_EQ(os->shell().opens().size(), 1u);
  EXPECT_TRUE(os->dialogs().messageBoxes().empty());
  EXPECT_FALSE(Marked(Picbar(), 3));
  EXPECT_EQ(LookOf(3), Look::Hover);
}

TEST_F(MissingTargetTest, EnterAndADropOnAGoneProgramSaySoToo) {
  StartWithFour({1});
  form().LaunchSlot(1);
  platform::DropData drop;
  drop.hasFileList = true;
  drop.files = {File("doc.txt")};
  form().PicbarDrop(drop, slotX(1) + 16);
  EXPECT_TRUE(os->shell().opens().empty());
  EXPECT_EQ(os->dialogs().messageBoxes().size(), 2u);
}

TEST_F(MissingTargetTest, TheHintSaysTheFileIsNotFound) {
  StartWithFour({2});
  const std::size_t mark = os->text().mark();
  Mouse().MoveTo(slotX(2) + 16, 10);
  bool said = false;
  for (const auto& call : os->text().PrintsOn(app().MessageWindow().Picture1(), mark))
    said = said || call.text == "「\u2068p2.sh\u2069」が見つかりません";
  EXPECT_TRUE(said);
}

TEST_F(MissingTargetTest, TheBarComingDownLooksAgainAndNoTimerDoes) {
  StartWithFour({1});
  const int atStart = Queries();
  // Down and still: however long, nothing is looked at.
  os->clock().Advance(60000);
  EXPECT_EQ(Queries(), atStart);
  // Back while the bar was away: the mark goes as it comes down.
  os->shell().missingTargets.clear();
  os->shell().missingTargets.insert(paths[2]);
  HideAndLowerBar();
  EXPECT_EQ(Queries(), atStart + 4);
  EXPECT_FALSE(Marked(Picbar(), 1));
  EXPECT_TRUE(Marked(Picbar(), 2));
  EXPECT_EQ(LookOf(1), Look::Normal);
}

TEST_F(MissingTargetTest, EachGroupIsLookedAtWhenItIsDrawn) {
  StartWithFour({1});
  os->shell().missingTargets.insert("/mnt/stick/other.exe");
  app().SwitchToGroup(1);
  EXPECT_TRUE(Marked(Picbar(), 7));
  EXPECT_FALSE(Marked(Picbar(), 1));
  app().SwitchToGroup(0);
  EXPECT_TRUE(Marked(Picbar(), 1));
  EXPECT_FALSE(Marked(Picbar(), 7));
}

TEST_F(MissingTargetTest, EditsKeepTheMarkOffTheImageAndWithItsPath) {
  StartWithFour({1});
  // Slot 1 dragged onto slot 3: the gone path, and its mark, move to 3.
  Mouse().MoveTo(slotX(1) + 16, 10);
  Mouse().Press(kButtonLeft);
  Mouse().MoveTo(slotX(3) + 16, 10);
  Mouse().Release(kButtonLeft);
  ASSERT_EQ(Slot(3), paths[1]);
  EXPECT_TRUE(Marked(Picbar(), 3));
  EXPECT_FALSE(Marked(Picbar(), 1));
  for (int s = 0; s < 4; ++s) EXPECT_FALSE(Marked(Image(), s)) << s;
  // Registering another file over a marked slot clears the mark.
  const std::string fresh = File("fresh.sh");
  os->dialogs().AnswerOpenFile(fresh);
  form().RegisterSlot(3);
  EXPECT_FALSE(Marked(Picbar(), 3));
  // Deleting it leaves an empty slot, which is never marked.
  os->shell().missingTargets.insert(paths[2]);
  HideAndLowerBar();
  ASSERT_TRUE(Marked(Picbar(), 2));
  os->dialogs().AnswerPopupMenuItem("登録削除");
  os->dialogs().AnswerMessageBox(platform::MessageAnswer::Yes);
  Mouse().MoveTo(slotX(2) + 16, 10);
  Mouse().Click(platform::kButtonRight);
  ASSERT_TRUE(Slot(2).empty());
  EXPECT_FALSE(Marked(Picbar(), 2));
  EXPECT_FALSE(Marked(Image(), 2));
}

TEST_F(MissingTargetTest, TheSavedGroupImagesHoldNoMark) {
  StartWithFour({0, 2});
  ASSERT_TRUE(form().SaveGroupImages().empty());
  const std::optional<Surface> saved = os->pictures().LoadPicture(form().GroupCacheFile(0));
  ASSERT_TRUE(saved);
  EXPECT_TRUE(*saved == Image());
  EXPECT_FALSE(Marked(*saved, 0));
  EXPECT_FALSE(Marked(*saved, 2));
}

TEST(MissingMark, IsDrawnFinerAtTheDevicesResolution) {
  Surface coarse(bar::slotX(2), bar::kBarHeight, platform::kWhite);
  Surface fine(bar::slotX(2), bar::kBarHeight, platform::kWhite);
  fine.SetScale(2);
  bar::DrawMissingMark(coarse, bar::slotX(1));
  bar::DrawMissingMark(fine, bar::slotX(1));
  // The logical pixels are the same at every scale.
  EXPECT_TRUE(coarse == fine);
  // On the companion, some 2 x 2 block is not one colour: the disc's edge
  // and the cross are drawn at the device's pixels, not as blocks.
  const std::uint32_t* bits = fine.DeviceBits();
  const int w = fine.DeviceWidth();
  int splitBlocks = 0;
  const platform::PixelArea a = bar::MissingMarkArea(bar::slotX(1));
  for (int y = a.y; y < a.y + a.height; ++y)
    for (int x = a.x; x < a.x + a.width; ++x) {
      const std::uint32_t p = bits[2 * y * w + 2 * x];
      if (bits[2 * y * w + 2 * x + 1] != p || bits[(2 * y + 1) * w + 2 * x] != p ||
          bits[(2 * y + 1) * w + 2 * x + 1] != p)
        ++splitBlocks;
    }
  EXPECT_GT(splitBlocks, 10);
}

// The bar drawn again at a new screen width keeps the marks of what is
// gone, and the slot under the pointer keeps its hover look.
TEST_F(MissingTargetTest, AScreenChangeKeepsTheMarksAndTheHover) {
  StartWithFour({1});
  MoveToSlot(2);
  ASSERT_EQ(LookOf(2), Look::Hover);
  ASSERT_TRUE(Marked(Picbar(), 1));
  os->ChangeScreen(1280, 800);
  ASSERT_EQ(Picbar().Width(), 1280 - 64);
  EXPECT_TRUE(Marked(Picbar(), 1));
  EXPECT_EQ(LookOf(2), Look::Hover);
  Mouse().MoveTo(bar::slotX(2) + 17, 11);
  EXPECT_EQ(LookOf(2), Look::Hover);
  EXPECT_TRUE(OthersNormal({1, 2}));
  // On to the next slot: the hover goes with the hand.
  MoveToSlot(3);
  EXPECT_EQ(LookOf(3), Look::Hover);
  EXPECT_TRUE(OthersNormal({1, 3}));
}

}  // namespace
