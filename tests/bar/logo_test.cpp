// SPDX-License-Identifier: MIT
// The logo animation driven by timeranme.
#include "bar/bar.h"

#include <gtest/gtest.h>

#include <vector>

#include "bar/bar_fixture.h"
#include "pictures/builtin_pictures.h"

namespace {

using platform::Surface;

// Copies out the 64 by 32 pixels left of slot 0, so the logo can be compared without the slots.
Surface LogoArea(const Surface& bar) {
  Surface area(64, 32, platform::kWhite);
  platform::BitBlt(area, 0, 0, 64, 32, &bar, 0, 0, platform::RasterOp::Copy);
  return area;
}

// The frames are stacked from top to bottom: frame 2 starts at row 64 of the strip.
Surface Frame(const Surface& strip, int k) {
  Surface frame(64, 32, platform::kWhite);
  platform::BitBlt(frame, 0, 0, 64, 32, &strip, 0, 32 * k, platform::RasterOp::Copy);
  return frame;
}

class LogoTest : public bartest::BarTest {};

TEST_F(LogoTest, BuiltinStripHasFourDistinctFrames) {
  Start();
  ASSERT_EQ(form().Picani().Width(), 64);
  ASSERT_EQ(form().Picani().Height(), 128);
  for (int a = 0; a < 4; ++a)
    for (int b = a + 1; b < 4; ++b)
      EXPECT_FALSE(Frame(form().Picani(), a) == Frame(form().Picani(), b)) << a << " " << b;
  EXPECT_TRUE(form().Picani() == assets::BuiltinLogoStrip());
}

TEST_F(LogoTest, FramesRunZeroToThreeOneEveryHundredMillisecondsOnScreen) {
  Start();
  EXPECT_EQ(fake::AsFake(form().timeranme()).Interval(), 100);
  EXPECT_TRUE(form().timeranme().Enabled());
  const int expected[] = {0, 1, 2, 3, 0, 1};
  for (int k : expected) {
    const int refreshes = View().refreshCount();
    os->clock().Advance(99);
    EXPECT_EQ(View().refreshCount(), refreshes);
    os->clock().Advance(1);
    ASSERT_EQ(View().refreshCount(), refreshes + 1);
    EXPECT_TRUE(LogoArea(View().shown()) == Frame(form().Picani(), k)) << k;
    EXPECT_EQ(form().LogoFrame(), (k + 1) % 4);
  }
}

TEST_F(LogoTest, ASkinsStripDecidesHowManyFramesLoop) {
  struct Case {
    int height;
    std::vector<int> frames;  // the frame shown at each tick
  };
  const Case cases[] = {
      {96, {0, 1, 2, 0, 1}},
      {160, {0, 1, 2, 3, 4, 0}},
      {32, {0, 0, 0}},
      {50, {0, 0}},  // a part-frame at the bottom is not a frame
  };
  for (const Case& c : cases) {
    Start();
    Surface strip(64, c.height, platform::kWhite);
    for (int y = 0; y < c.height; ++y) strip.SetPixel(3, y, platform::Rgb(0, y / 32 * 40, 0));
    form().SetLogoStrip(strip);
    for (int k : c.frames) {
      os->clock().Advance(100);
      EXPECT_TRUE(LogoArea(View().shown()) == Frame(strip, k)) << c.height << " frame " << k;
    }
  }
}

TEST_F(LogoTest, AStripOfFewerFramesStartsAgainFromItsFirst) {
  Start();
  os->clock().Advance(300);
  ASSERT_EQ(form().LogoFrame(), 3);
  Surface strip(64, 64, platform::kWhite);
  strip.SetPixel(0, 40, platform::kBlack);
  form().SetLogoStrip(strip);
  EXPECT_EQ(form().LogoFrame(), 0);
  os->clock().Advance(100);
  EXPECT_TRUE(LogoArea(View().shown()) == Frame(strip, 0));
  EXPECT_EQ(form().LogoFrame(), 1);
}

TEST_F(LogoTest, TouchesOnlyTheLogoAreaAndWipesWhatOthersDrewThere) {
  const std::string a = File("a.sh");
  Start(1024, bartest::SlotFile({{0, a}}));
  platform::BitBlt(View().surface(), 0, 0, 64, 32, nullptr, 0, 0, platform::RasterOp::FillBlack);
  View().surface().SetPixel(bar::slotX(0) + 5, 5, platform::Rgb(1, 2, 3));
  const Surface before = Picbar();
  os->clock().Advance(100);
  EXPECT_TRUE(LogoArea(Picbar()) == Frame(form().Picani(), 0));
  for (int x = 64; x < Picbar().Width(); ++x)
    for (int y = 0; y < 32; ++y) ASSERT_EQ(Picbar().Pixel(x, y), before.Pixel(x, y));
}

TEST_F(LogoTest, ItsRefreshBringsANewlyComposedBarToTheScreen) {
  Start();
  form().SetCurrentGroup(1);
  form().ShowCurrentGroup();  // group 1's image, built once
  os->clock().Advance(100);
  // Group 1's icons change in its image, not yet on the bar.
  const platform::Color before = Picbar().Pixel(500, 10);
  View().surface().SetPixel(500, 10, platform::Rgb(3, 3, 3));
  form().CaptureEditedBar({form().PointerSlot(500)});
  View().surface().SetPixel(500, 10, before);
  form().ComposeBar();
  EXPECT_NE(View().shown().Pixel(500, 10), platform::Rgb(3, 3, 3));
  os->clock().Advance(100);
  EXPECT_EQ(View().shown().Pixel(500, 10), platform::Rgb(3, 3, 3));
}

TEST_F(LogoTest, AStripFromASkinIsShownFromTheNextTick) {
  Start();
  Surface strip(64, 128, platform::kWhite);
  for (int k = 0; k < 4; ++k)
    for (int y = 0; y < 32; ++y)
      for (int x = 0; x < 64; ++x) strip.SetPixel(x, 32 * k + y, platform::Rgb(k * 50, x, y));
  form().SetLogoStrip(strip);
  os->clock().Advance(200);
  EXPECT_TRUE(LogoArea(Picbar()) == Frame(strip, 1));
}

}  // namespace
