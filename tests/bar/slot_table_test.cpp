// SPDX-License-Identifier: MIT
#include "bar/slot_table.h"

#include <gtest/gtest.h>

#include "bar/bar.h"

namespace bar {
namespace {

TEST(SlotAt, MapsBarPositionsToSlots) {
  struct Case {
    double x;
    int slot;
  } cases[] = {
      {-5, -1},  {0, -1},    {63, -1},   {63.9, -1}, {64, 0},
      {95, 0},   {95.4, 0},  {95.5, 1},  // 31.5 rounds to 32
      {94.5, 0},                         // 30.5 rounds to 30
      {96, 1},   {1664, 50}, {1695, 50}, {1696, 51}, {2000, 60},
  };
  // 63.9 has to be rejected before rounding, since its offset of -0.1 would round to 0 and give
  // slot 0. There is no upper clamp: 2000 gives 60, past the table's last slot 50.
  for (const auto& c : cases) EXPECT_EQ(SlotAt(c.x), c.slot) << "x = " << c.x;
}

TEST(SlotGeometry, SlotsStartEvery32PixelsAfterTheLogo) {
  EXPECT_EQ(slotX(0), 64);
  EXPECT_EQ(slotX(1), 96);
  EXPECT_EQ(slotX(50), 1664);
}

TEST(SlotGeometry, LastSlotsFollowTheScreenWidth) {
  struct Case {
    int screenWidth;
    int drawn;
    int keyboard;
    int underPointer;
  } cases[] = {
      {640, 16, 15, 15},  {800, 21, 20, 20},  {1024, 28, 27, 27},
      {1280, 36, 35, 35}, {1366, 38, 37, 38}, {1680, 48, 47, 48},
  };
  for (const auto& c : cases) {
    // At 1366 the bar has 1302 pixels. Slot 38 starts at 1280 and is cut off, so it is drawn and
    // can be pointed at, but the keyboard stops at 37.
    int barPixels = c.screenWidth - 64;
    EXPECT_EQ(lastDrawnSlot(barPixels * 15.0), c.drawn) << c.screenWidth;
    EXPECT_EQ(lastKeyboardSlot(barPixels), c.keyboard) << c.screenWidth;
    EXPECT_EQ(SlotAt(barPixels - 1), c.underPointer) << c.screenWidth;
  }
}

TEST(SlotPaths, StartsEmptyAndKeepsWhatIsStored) {
  SlotPaths slots;
  for (int g = 0; g < kGroups; ++g)
    for (int s = 0; s <= kLastSlot; ++s) EXPECT_TRUE(slots.At(g, s).empty());
  slots.At(2, 50) = "/usr/bin/xterm";
  EXPECT_EQ(slots.At(2, 50), "/usr/bin/xterm");
  EXPECT_TRUE(slots.At(0, 50).empty());
}

TEST(SlotPathsDeathTest, RefusesIndexesOutsideTheTable) {
  SlotPaths slots;
  EXPECT_DEATH(slots.At(0, 51), "out of range");
  EXPECT_DEATH(slots.At(0, -1), "out of range");
  // The no-highlight marker is no valid index, so callers must test for it first.
  EXPECT_DEATH(slots.At(0, kNoHighlight), "out of range");
  EXPECT_DEATH(slots.At(3, 0), "out of range");
}

TEST(BarState, StartValues) {
  BarState s;
  EXPECT_EQ(s.currentGroup, 0);
  EXPECT_EQ(s.highlightSlot, 0);
  EXPECT_EQ(s.pressedSlot, 0);
  EXPECT_EQ(s.dragTargetSlot, 0);
  EXPECT_EQ(s.contextSlot, 0);
  EXPECT_EQ(s.logoFrame, 0);
  for (auto d : s.groupDrawn) EXPECT_EQ(d, 0);
}

}  // namespace
}  // namespace bar
