// SPDX-License-Identifier: MIT
// Group images and bar composition: the slot frame's pixels, the empty and
// normal looks, building, composing and the image cache.
#include "bar/bar.h"

#include <gtest/gtest.h>

#include <string>

#include "bar/bar_fixture.h"
#include "platform/pictures.h"

namespace {

using bar::slotX;
using bartest::kDark;
using bartest::kLight;
using bartest::kMenu;
using platform::Color;
using platform::kBlack;
using platform::kWhite;
using platform::Rgb;
using platform::Surface;

// What a frame leaves at (x + dx, y) of a slot: the edges as the lines
// draw them, or nothing (the pixel keeps what lay there).
std::optional<Color> FrameAt(int dx, int y) {
  // The order of these tests settles the pixels where edges cross: (0, 30) is dark and not white,
  // (1, 0) is white and not light. The corner has to come first, or the black tests would claim
  // it.
  if (dx == 31 && y == 31) return std::nullopt;  // no line reaches the corner
  if (y == 31) return kBlack;
  if (dx == 31) return kBlack;
  if (dx == 30 || y == 30) return kDark;
  if (dx == 0 || y == 0) return kWhite;
  if (dx == 1 || y == 1) return kLight;
  return std::nullopt;
}

// Slot 5 ends at x 255 and the surface is 288 wide, so the pixel that spills into the next slot is
// still on the surface for every slot tried.
TEST(SlotFrame, EveryPixelOfTheFrameAndNothingElse) {
  // A colour no edge uses, so a missing line and a stray pixel both show up.
  const Color under = Rgb(1, 2, 3);
  for (int s : {0, 1, 5}) {
    Surface surface(slotX(7), 32, under);
    bar::DrawSlotFrame(surface, s);
    const int x0 = slotX(s);
    for (int y = 0; y < 32; ++y) {
      for (int x = 0; x < surface.Width(); ++x) {
        Color want = under;
        if (x >= x0 && x < x0 + 32) {
          if (auto edge = FrameAt(x - x0, y)) want = *edge;
        }
        // The light line of row 1 runs one pixel into the next slot.
        if (x == x0 + 32 && y == 1) want = kLight;
        // The assertion stops at the first wrong pixel; otherwise one shifted line would report a
        // failure for every pixel it touches.
        ASSERT_EQ(surface.Pixel(x, y), want) << "slot " << s << " at " << x << "," << y;
      }
    }
  }
}

// The expected colours are written out by hand, apart from FrameAt, so a mistake in that helper
// cannot hide one in the drawing. The probes sit at the ends of the lines, where an edge one pixel
// too long or too short would show.
TEST(SlotFrame, TheEdgesAsTheyRead) {
  Surface surface(slotX(2), 32, kMenu);
  bar::DrawSlotFrame(surface, 0);
  const int x = slotX(0);
  struct Probe {
    int x, y;
    Color color;
  } probes[] = {
      {x, 0, kWhite},       {x, 29, kWhite},     {x + 29, 0, kWhite},  {x + 1, 1, kLight},
      {x + 1, 29, kLight},  {x + 29, 1, kLight}, {x + 30, 0, kDark},   {x + 30, 30, kDark},
      {x, 30, kDark},       {x + 31, 0, kBlack}, {x + 31, 30, kBlack}, {x, 31, kBlack},
      {x + 30, 31, kBlack}, {x + 31, 31, kMenu}, {x + 2, 2, kMenu},    {x + 29, 29, kMenu},
      {x + 32, 1, kLight},  {x + 32, 0, kMenu},  {x - 1, 0, kMenu},
  };
  for (const Probe& p : probes) EXPECT_EQ(surface.Pixel(p.x, p.y), p.color) << p.x << "," << p.y;
}

// Slot 0 spills its light pixel onto x 96, row 1, and slot 1's white left edge then covers it.
// Slot 1's own spill at x 128 stays because no slot 2 is drawn. Drawn from right to left, the
// light pixel would remain in the white edge.
TEST(SlotFrame, FramedLeftToRightTheNextEdgeCoversTheLightPixel) {
  Surface surface(slotX(3), 32, kMenu);
  bar::DrawSlotFrame(surface, 0);
  bar::DrawSlotFrame(surface, 1);
  EXPECT_EQ(surface.Pixel(slotX(1), 1), kWhite);
  EXPECT_EQ(surface.Pixel(slotX(2), 1), kLight);
}

class GroupImageTest : public bartest::BarTest {};

TEST_F(GroupImageTest, AllEmptyGroupIsMenuColourWithAFrameInEverySlotToTheLastDrawn) {
  // 1824 px: the bar is 1760 px, lastDrawnSlot 53, but the table ends at
  // slot 50; beyond it the image keeps the plain menu colour.
  Start(1824);
  EXPECT_EQ(Image().Width(), 1760);
  Surface want(1760, 32, kMenu);
  // Left to right, as the order decides which colour the pixel at each slot boundary keeps.
  for (int s = 0; s <= 50; ++s) bar::DrawSlotFrame(want, s);
  EXPECT_TRUE(Image() == want);
  EXPECT_TRUE(Picbar() == want);
  EXPECT_EQ(Image().Pixel(slotX(51), 1), kLight);  // slot 50's line 4
  EXPECT_EQ(Image().Pixel(slotX(51) + 5, 5), kMenu);
  // No slot holds a path, so building the image must not ask for an icon.
  EXPECT_TRUE(os->icons().lookups().empty());
}

// The bar is 1024 - 64 = 960 pixels wide, and slot 28 begins at 64 + 28 * 32 = 960, just past its
// end. Slot 27, at x 928 to 959, is therefore the last one to be seen.
TEST_F(GroupImageTest, OnA1024PixelScreenSlotsZeroToTwentyEightAreDrawn) {
  Start(1024);
  Surface want(960, 32, kMenu);
  for (int s = 0; s <= 28; ++s) bar::DrawSlotFrame(want, s);
  EXPECT_TRUE(Image() == want);
}

TEST_F(GroupImageTest, IconsUnderTheirFramesAndAPathWithoutIconShowsTheFrameAlone) {
  const std::string a = File("a.sh");
  const std::string b = dir.file("missing-program");
  Start(1024, bartest::SlotFile({{0, a}, {3, b}}));
  const Color icon = fake::FakeIcons::ColorFor(a);
  // (2, 2) and (29, 29) are the opposite corners of the area inside the frame, so the icon must
  // fill it from end to end.
  EXPECT_EQ(Image().Pixel(slotX(0) + 2, 2), icon);
  EXPECT_EQ(Image().Pixel(slotX(0) + 29, 29), icon);
  EXPECT_EQ(Image().Pixel(slotX(0) + 1, 5), kLight);  // the frame lies over the icon
  // The icon's transparent border lets the background through at the
  // corner no line reaches.
  EXPECT_EQ(Image().Pixel(slotX(0) + 31, 31), kMenu);
  // Only slot 3 is framed here, yet the areas match: the light pixel that slot 2 spills in the
  // real image lies under slot 3's white edge.
  Surface frameOnly(960, 32, kMenu);
  bar::DrawSlotFrame(frameOnly, 3);
  EXPECT_TRUE(bartest::SlotArea(Image(), 3) == bartest::SlotArea(frameOnly, 3));
  // Drawing never changes a path.
  EXPECT_EQ(Slot(0), a);
  EXPECT_EQ(Slot(3), b);
}

// Both neighbours are compared because a slot's frame reaches one pixel into the next. After the
// restore the whole bar has to match, so the shared boundary must come back right as well.
TEST_F(GroupImageTest, EmptyLookAndRestoreTouchOnlyTheirSlot) {
  const std::string a = File("a.sh");
  Start(1024, bartest::SlotFile({{2, a}, {3, a}}));
  const Surface before = Picbar();
  form().DrawEmptyLook(2);
  EXPECT_TRUE(bartest::SlotArea(Picbar(), 2) == Surface(32, 32, kMenu));
  EXPECT_TRUE(bartest::SlotArea(Picbar(), 3) == bartest::SlotArea(before, 3));
  EXPECT_TRUE(bartest::SlotArea(Picbar(), 1) == bartest::SlotArea(before, 1));
  form().RestoreSlot(2);
  EXPECT_TRUE(Picbar() == before);
}

// The target differs from the source in its fill, its back colour and a diagonal of odd pixels
// that crosses every row and column. Anything left over from it would break the comparison.
TEST_F(GroupImageTest, CaptureBarMakesAnExactCopyWhateverTheTargetHeld) {
  Start(1024);
  Surface target(960, 32, kWhite);
  target.SetBackColor(kWhite);
  for (int x = 0; x < 960; ++x) target.SetPixel(x, x % 32, Rgb(9, 9, 9));
  Surface source(960, 32, Rgb(200, 100, 50));
  source.SetPixel(3, 3, kBlack);
  bar::CaptureBar(target, source);
  EXPECT_TRUE(target == source);
}

TEST_F(GroupImageTest, ComposeBarCoversEverythingAndDoesNotRefresh) {
  Start(1024);
  const int refreshes = View().refreshCount();
  platform::BitBlt(View().surface(), 0, 0, 960, 32, nullptr, 0, 0, platform::RasterOp::FillBlack);
  form().ComposeBar();
  EXPECT_TRUE(Picbar() == Image());
  EXPECT_EQ(View().refreshCount(), refreshes);
}

TEST_F(GroupImageTest, IconsAreLookedUpOncePerGroupPerRun) {
  const std::string a = File("a.sh");
  const std::string c = File("c.sh");
  Start(1024, bartest::SlotFile({{0, a}}, {}, {{4, c}}));
  EXPECT_EQ(os->icons().LookupsOf(a), 1u);
  EXPECT_EQ(os->icons().LookupsOf(c), 0u);
  // Group 2 comes up three times and group 0 again after the start, but each path is looked up
  // once: the first showing builds the image and later ones reuse it.
  for (int g : {2, 0, 2, 1, 2}) {
    form().SetCurrentGroup(static_cast<std::int16_t>(g));
    form().ShowCurrentGroup();
    EXPECT_TRUE(Picbar() == Image()) << "group " << g;
  }
  EXPECT_EQ(os->icons().LookupsOf(a), 1u);
  EXPECT_EQ(os->icons().LookupsOf(c), 1u);
  EXPECT_EQ(Image().Pixel(slotX(4) + 10, 10), fake::FakeIcons::ColorFor(c));
  for (int g = 0; g < 3; ++g) EXPECT_TRUE(form().GroupDrawn(g));
}

TEST_F(GroupImageTest, AGroupShownAgainKeepsItsEditedImage) {
  Start(1024);
  form().SetCurrentGroup(1);
  form().ShowCurrentGroup();
  // An edit drawn into group 1's image survives a switch away and back.
  View().surface().SetPixel(slotX(5) + 10, 10, Rgb(1, 1, 1));
  form().CaptureEditedBar({5});
  form().SetCurrentGroup(0);
  form().ShowCurrentGroup();
  form().SetCurrentGroup(1);
  form().ShowCurrentGroup();
  EXPECT_EQ(Picbar().Pixel(slotX(5) + 10, 10), Rgb(1, 1, 1));
}

// Text for ralo.ini, three lines ended by CR LF, under which the tests below expect saved images
// to be loaded instead of built.
const char* kCacheOn = "\"\"\r\n8\r\n#TRUE#\r\n";

TEST_F(GroupImageTest, CacheRoundTripGivesTheSameImageWithoutAnyIconLookup) {
  const std::string a = File("a.sh");
  Start(1024, bartest::SlotFile({{1, a}}, {{2, a}}));
  form().SetCurrentGroup(1);
  form().ShowCurrentGroup();
  const Surface image0 = form().Picbarss(0);
  const Surface image1 = form().Picbarss(1);
  launcher->Unload();
  EXPECT_FALSE(dir.Exists("2.bmp"));
  dir.Write("ralo.ini", kCacheOn);
  dir.Remove("a.sh");  // the cache needs no icon theme and no file
  Start(1024);
  EXPECT_TRUE(os->icons().lookups().empty());
  EXPECT_TRUE(form().Picbarss(0) == image0);
  EXPECT_TRUE(form().Picbarss(1) == image1);
  EXPECT_TRUE(Picbar() == image0);
}

// The saved image ends at x 735. The columns beyond it must be white and not menu colour, and the
// probes would catch frames too: row 31 would be black at 736, 800 and slot 26, and x 959 is the
// right edge of slot 27.
TEST_F(GroupImageTest, NarrowerCachedImageLeavesTheRestWhiteWithoutFrames) {
  Surface cached(736, 32, Rgb(10, 20, 30));  // written on an 800-pixel screen
  ASSERT_TRUE(platform::SavePicture(cached, dir.file("0.bmp")));
  Start(1024, "", kCacheOn);
  for (int x : {0, 100, 735}) EXPECT_EQ(Image().Pixel(x, 5), Rgb(10, 20, 30)) << x;
  for (int x : {736, 800, slotX(26), 959})
    for (int y : {0, 1, 15, 31}) EXPECT_EQ(Image().Pixel(x, y), kWhite) << x << "," << y;
  EXPECT_TRUE(Picbar() == Image());
}

TEST_F(GroupImageTest, WiderCachedImageIsCutAtTheBarsEnd) {
  Surface cached(1216, 32, kWhite);  // written on a 1280-pixel screen
  for (int x = 0; x < 1216; ++x)
    for (int y = 0; y < 32; ++y) cached.SetPixel(x, y, Rgb(x % 256, y * 8, (x / 256) * 40));
  ASSERT_TRUE(platform::SavePicture(cached, dir.file("0.bmp")));
  Start(1024, "", kCacheOn);
  ASSERT_EQ(Image().Width(), 960);
  for (int x = 0; x < 960; ++x)
    for (int y = 0; y < 32; ++y) ASSERT_EQ(Image().Pixel(x, y), cached.Pixel(x, y));
  // The image is saved at the bar's present width, so the columns past 960 are gone from the file
  // after this run.
  launcher->Unload();
  auto saved = platform::DecodeBmp(*dir.Read("0.bmp"));
  ASSERT_TRUE(saved);
  EXPECT_EQ(saved->Width(), 960);
}

TEST_F(GroupImageTest, MissingOrBrokenCacheFileBuildsThatGroupFromTheSlotsAndMarksIt) {
  const std::string a = File("a.sh");
  ASSERT_TRUE(platform::SavePicture(Surface(960, 32, Rgb(5, 5, 5)), dir.file("0.bmp")));
  dir.Write("2.bmp", "BM broken");
  Start(1024, bartest::SlotFile({}, {{0, a}}, {{1, a}}), kCacheOn);
  EXPECT_TRUE(form().GroupDrawn(0));
  EXPECT_FALSE(form().GroupDrawn(1));
  EXPECT_FALSE(form().GroupDrawn(2));
  for (int g : {1, 2}) {
    form().SetCurrentGroup(static_cast<std::int16_t>(g));
    form().ShowCurrentGroup();
    EXPECT_TRUE(form().GroupDrawn(g));
    EXPECT_EQ(Image().Pixel(slotX(g - 1) + 10, 10), fake::FakeIcons::ColorFor(a)) << g;
    EXPECT_EQ(Image().Pixel(slotX(g - 1), 5), kWhite) << g;  // framed
  }
  EXPECT_EQ(os->icons().LookupsOf(a), 2u);
  launcher->Unload();
  auto two = platform::DecodeBmp(*dir.Read("2.bmp"));
  ASSERT_TRUE(two);
  EXPECT_TRUE(*two == form().Picbarss(2));
}

// The cache is not turned on, yet groups 0 and 1 are saved at unload. Group 2 was neither loaded
// nor drawn, so its file must stay the same byte for byte.
TEST_F(GroupImageTest, AnOlderImageOfAGroupNotShownIsLeftUntouched) {
  ASSERT_TRUE(platform::SavePicture(Surface(960, 32, Rgb(7, 7, 7)), dir.file("2.bmp")));
  const std::string before = *dir.Read("2.bmp");
  Start(1024);
  form().SetCurrentGroup(1);
  form().ShowCurrentGroup();
  launcher->Unload();
  EXPECT_TRUE(dir.Exists("0.bmp"));
  EXPECT_TRUE(dir.Exists("1.bmp"));
  EXPECT_EQ(*dir.Read("2.bmp"), before);
}

}  // namespace
