// SPDX-License-Identifier: MIT
#include "platform/surface.h"

#include <gtest/gtest.h>

#include <climits>
#include <cstdint>
#include <functional>
#include <set>
#include <string>
#include <utility>
#include <vector>

namespace platform {
namespace {

using Point = std::pair<int, int>;

constexpr Color kRed = Rgb(255, 0, 0);
constexpr Color kLightGrey = Rgb(220, 220, 220);
constexpr Color kDarkGrey = Rgb(80, 80, 80);
// Differs from both greys of the frame, so background left alone can be told from a drawn edge.
constexpr Color kMenu = Rgb(212, 208, 200);

// Every pixel gets its own colour, so a pixel moved to a wrong place shows.
Surface Patterned(int width, int height, int seed) {
  Surface s(width, height, kBlack);
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x)
      s.SetPixel(x, y, Rgb(seed * 37 + x * 11, y * 29 + seed, x * y + seed * 5));
  // Colours depend on the seed as well as the place, so two patterns with different seeds can
  // serve as source and destination. With seed 2, pixel (1, 2) is Rgb(85, 60, 12): 2*37+11, 2*29+2
  // and 1*2+2*5.
  return s;
}

// Gives the places as a set, so a test compares which pixels were hit and not the order they were
// drawn in. The colour must come without a top byte, because Pixel() returns none and a value such
// as 0xFF0000FF would match nothing.
std::set<Point> PixelsOf(const Surface& s, Color color) {
  std::set<Point> found;
  for (int y = 0; y < s.Height(); ++y)
    for (int x = 0; x < s.Width(); ++x)
      if (s.Pixel(x, y) == color) found.insert({x, y});
  return found;
}

bool AllOpaque(const Surface& s) {
  // Reads the raw words because Pixel() hides the byte under test. Rows lie one after another
  // without padding, so a single index up to width times height reaches each pixel; an empty
  // surface counts as opaque.
  const std::uint32_t* bits = s.Bits();
  for (int i = 0; i < s.Width() * s.Height(); ++i)
    if ((bits[i] >> 24) != 0xFF) return false;
  return true;
}

TEST(Surface, StartsFilledWithItsBackgroundAndOpaque) {
  Surface s(3, 2, Rgb(1, 2, 3));
  EXPECT_EQ(s.Width(), 3);
  EXPECT_EQ(s.Height(), 2);
  EXPECT_EQ(s.BackColor(), Rgb(1, 2, 3));
  for (int y = 0; y < 2; ++y)
    for (int x = 0; x < 3; ++x) EXPECT_EQ(s.Pixel(x, y), Rgb(1, 2, 3));
  // Words 0 and 5 are the first and last of the 3 x 2 pixels. The top byte is 0xFF, followed by
  // red, green and blue.
  EXPECT_EQ(s.Bits()[0], 0xFF010203u);
  EXPECT_EQ(s.Bits()[5], 0xFF010203u);
}

TEST(Surface, NegativeSidesGiveAnEmptySurface) {
  // The negative width becomes 0 while the height stays 7, so each side is clamped by itself.
  Surface s(-4, 7, kWhite);
  EXPECT_EQ(s.Width(), 0);
  EXPECT_EQ(s.Height(), 7);
  EXPECT_EQ(s.Pixel(0, 0), kBlack);
  // With no pixels to inspect, these calls only have to return without touching memory that is not
  // there.
  s.SetPixel(0, 0, kRed);
  s.Line(0, 0, 5, 5, kRed);
  s.Cls();
}

TEST(Surface, PixelReadsColourWithoutTopByteAndStoresItOpaque) {
  Surface s(4, 4, kWhite);
  // The given top byte 0x12 is dropped and 0xFF stored in its place. Pixel (2, 1) is word 6 and
  // (1, 2) is word 9, so swapped coordinates would show.
  s.SetPixel(2, 1, 0x12345678u);
  EXPECT_EQ(s.Pixel(2, 1), 0x345678u);
  EXPECT_EQ(s.Bits()[1 * 4 + 2], 0xFF345678u);
  EXPECT_EQ(s.Pixel(1, 2), kWhite) << "x and y must not be swapped";
}

TEST(Surface, PixelsOutsideReadBlackAndIgnoreWrites) {
  Surface s(4, 3, kWhite);
  // The first four points lie one step past each edge. Checking only the flat index would not do:
  // (4, 0) gives index 4, which is the valid pixel (0, 1). The extreme values would overflow an
  // index computed in int before the coordinates are checked.
  const Point outside[] = {{-1, 0}, {0, -1}, {4, 0}, {0, 3}, {INT_MIN, INT_MIN}, {INT_MAX, 1}};
  for (auto [x, y] : outside) {
    EXPECT_EQ(s.Pixel(x, y), kBlack) << x << "," << y;
    s.SetPixel(x, y, kRed);
  }
  EXPECT_TRUE(PixelsOf(s, kRed).empty());
}

TEST(Surface, ClsFillsWithTheCurrentBackgroundAndHomesTheCursor) {
  // Starts from a pattern so that each of the 20 pixels has to be overwritten, and moves the
  // cursor off the origin so that homing it is visible.
  Surface s = Patterned(5, 4, 1);
  s.SetBackColor(kMenu);
  s.SetCurrentX(17.5);
  s.SetCurrentY(3);
  s.Cls();
  EXPECT_EQ(PixelsOf(s, kMenu).size(), 20u);
  EXPECT_EQ(s.CurrentX(), 0);
  EXPECT_EQ(s.CurrentY(), 0);
  EXPECT_TRUE(AllOpaque(s));
}

// A fixed picture area keeps its size: the top-left of a larger picture,
// and white around a smaller one whatever the area's background is.
TEST(Surface, PutPictureFillsAFixedAreaFromItsTopLeftOverWhite) {
  Surface area(4, 3, kMenu);
  area.SetBackColor(kRed);
  Surface big = Patterned(6, 5, 2);
  PutPicture(area, big);
  EXPECT_EQ(area.Width(), 4);
  EXPECT_EQ(area.Height(), 3);
  for (int y = 0; y < 3; ++y)
    for (int x = 0; x < 4; ++x) EXPECT_EQ(area.Pixel(x, y), big.Pixel(x, y)) << x << "," << y;

  const Surface small = Patterned(2, 1, 3);
  PutPicture(area, small);
  for (int y = 0; y < 3; ++y)
    for (int x = 0; x < 4; ++x)
      EXPECT_EQ(area.Pixel(x, y), x < 2 && y < 1 ? small.Pixel(x, y) : kWhite) << x << "," << y;
  EXPECT_EQ(area.BackColor(), kRed);
}

TEST(Surface, ResizeKeepsThePictureAtTheTopLeft) {
  const Surface original = Patterned(4, 3, 2);
  // Covers growing, shrinking, one side each way, no change and no width. When the width changes,
  // rows must be moved one by one: pixel (0, 1) is word 4 at width 4 but word 6 at width 6.
  struct Case {
    int width, height;
  } cases[] = {{6, 5}, {2, 2}, {6, 2}, {2, 5}, {4, 3}, {0, 3}, {1, 1}};
  for (const auto& c : cases) {
    Surface s = original;
    s.SetBackColor(kMenu);  // the new area takes the colour of now
    s.Resize(c.width, c.height);
    ASSERT_EQ(s.Width(), c.width);
    ASSERT_EQ(s.Height(), c.height);
    for (int y = 0; y < c.height; ++y) {
      for (int x = 0; x < c.width; ++x) {
        const bool kept = x < 4 && y < 3;
        EXPECT_EQ(s.Pixel(x, y), kept ? original.Pixel(x, y) : kMenu)
            << c.width << "x" << c.height << " at " << x << "," << y;
      }
    }
    EXPECT_TRUE(AllOpaque(s));
  }
}

TEST(Surface, GrowingFromNothingGivesBackground) {
  // There is no old row to copy, yet the height is already 32, so all 100 * 32 = 3200 pixels are
  // new area.
  Surface s(0, 32, kMenu);
  s.Resize(100, 32);
  EXPECT_EQ(PixelsOf(s, kMenu).size(), 3200u);
}

TEST(Surface, EqualityComparesSizeAndPixelsOnly) {
  Surface a = Patterned(3, 2, 4);
  Surface b = Patterned(3, 2, 4);
  // Colours and cursor are drawing state, not picture, so they must not make two surfaces unequal.
  b.SetBackColor(kRed);
  b.SetForeColor(kRed);
  b.SetCurrentX(9);
  EXPECT_TRUE(a == b);
  // Flips the lowest bit of blue in the last pixel, the smallest difference at the far end of the
  // data.
  b.SetPixel(2, 1, b.Pixel(2, 1) ^ 1);
  EXPECT_FALSE(a == b);
  // Both hold six white words, so only the comparison of the sides tells them apart.
  EXPECT_FALSE(Surface(3, 2, kWhite) == Surface(2, 3, kWhite));
  EXPECT_FALSE(Surface(3, 2, kWhite) == Surface(3, 2, Rgb(255, 255, 254)));
  // With no pixels, the differing backgrounds have left no trace to compare.
  EXPECT_TRUE(Surface(0, 5, kWhite) == Surface(0, 5, kBlack));
}

// Lines

struct LineCase {
  const char* name;
  int x1, y1, x2, y2;
  // The pixels expected inside the surface, in no particular order; empty when the line draws
  // nothing.
  std::set<Point> pixels;
};

TEST(SurfaceLine, DrawsFromTheStartUpToButWithoutTheEndPoint) {
  // Sloping lines take the nearest pixel on the shorter axis. The shallow one climbs a third of a
  // pixel per column, so x = 1 gives 0.33 and row 0, x = 2 gives 0.67 and row 1, x = 5 gives 1.67
  // and row 2. The steep lines do the same with the axes exchanged.
  const LineCase cases[] = {
      {"rightwards", 1, 2, 5, 2, {{1, 2}, {2, 2}, {3, 2}, {4, 2}}},
      {"leftwards", 5, 2, 1, 2, {{5, 2}, {4, 2}, {3, 2}, {2, 2}}},
      {"downwards", 3, 1, 3, 4, {{3, 1}, {3, 2}, {3, 3}}},
      {"upwards", 3, 4, 3, 1, {{3, 4}, {3, 3}, {3, 2}}},
      {"one pixel", 6, 6, 7, 6, {{6, 6}}},
      {"to its own start", 2, 2, 2, 2, {}},
      {"diagonal", 0, 0, 3, 3, {{0, 0}, {1, 1}, {2, 2}}},
      {"anti-diagonal", 3, 0, 0, 3, {{3, 0}, {2, 1}, {1, 2}}},
      {"shallow", 0, 0, 6, 2, {{0, 0}, {1, 0}, {2, 1}, {3, 1}, {4, 1}, {5, 2}}},
      {"steep", 0, 0, 2, 6, {{0, 0}, {0, 1}, {1, 2}, {1, 3}, {1, 4}, {2, 5}}},
      {"steep upwards", 9, 9, 7, 3, {{9, 9}, {9, 8}, {8, 7}, {8, 6}, {8, 5}, {7, 4}}},
  };
  for (const auto& c : cases) {
    Surface s(10, 10, kWhite);
    s.Line(c.x1, c.y1, c.x2, c.y2, kRed);
    EXPECT_EQ(PixelsOf(s, kRed), c.pixels) << c.name;
    // Counting the white pixels too catches stray pixels of a third colour, which the red set
    // would miss.
    EXPECT_EQ(PixelsOf(s, kWhite).size(), 100 - c.pixels.size()) << c.name;
  }
}

TEST(SurfaceLine, DropsPixelsOutsideTheSurface) {
  std::set<Point> row3, column0, diagonal, bottomRow;
  for (int i = 0; i < 10; ++i) {
    row3.insert({i, 3});
    column0.insert({0, i});
    diagonal.insert({i, i});
  }
  // Stops at x = 8 because (9, 9) is the end point of that line and stays undrawn although it is
  // inside.
  for (int i = 0; i < 9; ++i) bottomRow.insert({i, 9});
  // Clipping must not shift the pixels that remain. A column ending at y = 10 fills all ten rows,
  // since its undrawn end lies outside, while one ending at y = 9 leaves the last row out. From
  // INT_MIN to INT_MAX the length no longer fits an int, and stepping through the outside part
  // would take billions of steps.
  const LineCase cases[] = {
      {"across from left to right", -5, 3, 20, 3, row3},
      {"across from right to left", 20, 3, -5, 3, row3},
      {"column to the bottom edge", 0, 0, 0, 10, column0},
      {"column up from below",
       0,
       15,
       0,
       -1,
       {{0, 9}, {0, 8}, {0, 7}, {0, 6}, {0, 5}, {0, 4}, {0, 3}, {0, 2}, {0, 1}, {0, 0}}},
      {"ending on the last row",
       0,
       0,
       0,
       9,
       {{0, 0}, {0, 1}, {0, 2}, {0, 3}, {0, 4}, {0, 5}, {0, 6}, {0, 7}, {0, 8}}},
      {"row stopping short of the corner", 0, 9, 9, 9, bottomRow},
      {"diagonal through", -5, -5, 20, 20, diagonal},
      {"far beyond the int range", INT_MIN, INT_MIN, INT_MAX, INT_MAX, diagonal},
      {"row far beyond", INT_MIN, 3, INT_MAX, 3, row3},
      {"above", -3, -1, 12, -1, {}},
      {"below", 0, 10, 9, 10, {}},
      {"left, going away", -1, 0, -9, 9, {}},
      {"clipped corner", -2, 3, 3, -2, {{0, 1}, {1, 0}}},
  };
  for (const auto& c : cases) {
    Surface s(10, 10, kWhite);
    s.Line(c.x1, c.y1, c.x2, c.y2, kRed);
    EXPECT_EQ(PixelsOf(s, kRed), c.pixels) << c.name;
  }
}

TEST(SurfaceLine, PixelsAreOpaque) {
  Surface s(4, 4, kWhite);
  // Colours with top bytes 0x00 and 0x7F must both be stored with 0xFF. The lines start at words 0
  // and 3 of the first row.
  s.Line(0, 0, 4, 4, 0x00000000u);
  s.Line(3, 0, 3, 4, 0x7F123456u);
  EXPECT_EQ(s.Bits()[0], 0xFF000000u);
  EXPECT_EQ(s.Bits()[3], 0xFF123456u);
  EXPECT_TRUE(AllOpaque(s));
}

// The 3-D frame of a slot: eight lines whose end points are left out.
void DrawFrame(Surface& s, int x) {
  // The order matters, as later lines overwrite earlier ones where they cross: (x + 30, 0) is
  // first white, then dark grey. The third line asks for row 32, which a surface 32 pixels high
  // drops.
  s.Line(x, 0, x, 32, kWhite);
  s.Line(x, 0, x + 32, 0, kWhite);
  s.Line(x + 1, 1, x + 1, 33, kLightGrey);
  // Ends at x + 33, so its last pixel is x + 32, one column past the slot.
  s.Line(x + 1, 1, x + 33, 1, kLightGrey);
  s.Line(x + 30, 0, x + 30, 32, kDarkGrey);
  s.Line(x, 30, x + 32, 30, kDarkGrey);
  // This line and the next both have (x + 31, 31) as their end point, which is why that corner is
  // never drawn.
  s.Line(x + 31, 0, x + 31, 31, kBlack);
  s.Line(x, 31, x + 31, 31, kBlack);
}

// The edges the frame must leave, written from how the frame looks rather
// than from the lines that draw it.
Color ExpectedFrame(int px, int py, int x, Color background) {
  const int u = px - x;
  // The two exceptions come first because the rules below would answer differently: the corner
  // would be black, and column 32 would count as outside.
  if (u == 31 && py == 31) return background;  // drawn by no line
  if (u == 32 && py == 1) return kLightGrey;   // line 4 reaches into the next slot
  if (u < 0 || u > 31) return background;
  // From here the colours are tested from the last drawn to the first, so the line on top wins. At
  // u = 0, row 31 is black, row 30 dark grey and row 29 white.
  if (u == 31 || py == 31) return kBlack;
  if (u == 30 || py == 30) return kDarkGrey;
  if (u == 0 || py == 0) return kWhite;
  if (u == 1 || py == 1) return kLightGrey;
  return background;  // the inside is left as it was
}

TEST(SurfaceLine, SlotFrameLeavesExactlyItsEdges) {
  // At 0 the frame touches the left edge, at 20 its spill at column 52 is visible, and at 68 the
  // slot ends at column 99, so the spill is clipped away.
  for (int x : {0, 20, 68}) {
    Surface s(100, 32, kMenu);
    DrawFrame(s, x);
    for (int py = 0; py < 32; ++py)
      for (int px = 0; px < 100; ++px)
        ASSERT_EQ(s.Pixel(px, py), ExpectedFrame(px, py, x, kMenu))
            << "frame at " << x << ", pixel " << px << "," << py;
  }
}

TEST(SurfaceLine, SlotFrameEdgesAsListed) {
  const int x = 20;
  Surface s(100, 32, kMenu);
  DrawFrame(s, x);
  // The white and light grey runs stop at 29 because the dark grey and black lines, drawn later,
  // take 30 and 31.
  for (int y = 0; y <= 29; ++y) EXPECT_EQ(s.Pixel(x, y), kWhite) << y;
  for (int y = 1; y <= 29; ++y) EXPECT_EQ(s.Pixel(x + 1, y), kLightGrey) << y;
  for (int px = x; px <= x + 29; ++px) EXPECT_EQ(s.Pixel(px, 0), kWhite) << px;
  for (int px = x + 1; px <= x + 29; ++px) EXPECT_EQ(s.Pixel(px, 1), kLightGrey) << px;
  for (int y = 0; y <= 30; ++y) EXPECT_EQ(s.Pixel(x + 30, y), kDarkGrey) << y;
  for (int px = x; px <= x + 30; ++px) EXPECT_EQ(s.Pixel(px, 30), kDarkGrey) << px;
  for (int y = 0; y <= 30; ++y) EXPECT_EQ(s.Pixel(x + 31, y), kBlack) << y;
  for (int px = x; px <= x + 30; ++px) EXPECT_EQ(s.Pixel(px, 31), kBlack) << px;
  EXPECT_EQ(s.Pixel(x + 31, 31), kMenu);
  EXPECT_EQ(s.Pixel(x + 32, 1), kLightGrey);
  EXPECT_EQ(s.Pixel(x + 32, 0), kMenu);
  EXPECT_EQ(s.Pixel(x - 1, 0), kMenu);
}

TEST(SurfaceLine, FrameCornerKeepsWhatLayThereAndTheNextFrameCoversTheSpill) {
  Surface s(100, 32, kMenu);
  // Marks the corner before the frame is drawn. The second frame starts at 52 = 20 + 32, directly
  // beside the first.
  s.SetPixel(20 + 31, 31, kRed);
  DrawFrame(s, 20);
  DrawFrame(s, 52);
  EXPECT_EQ(s.Pixel(51, 31), kRed);
  EXPECT_EQ(s.Pixel(52, 1), kWhite) << "the next slot's first line covers the spill";
  EXPECT_EQ(s.Pixel(84, 1), kLightGrey) << "the spill of the last framed slot stays";
}

// Raster operations

// The meaning of a clipped transfer, pixel by pixel: a destination pixel
// changes only when it and its source pixel both exist.
Surface Reference(const Surface& dstBefore, int x, int y, int w, int h, const Surface* src, int sx,
                  int sy, RasterOp op) {
  Surface out = dstBefore;
  // Reading from the unchanged destination and from a copy of the source keeps written pixels from
  // being read again, so the model also holds when both are the same picture.
  const Surface srcCopy = src ? *src : Surface();
  const bool usesSource = op == RasterOp::Copy || op == RasterOp::And || op == RasterOp::Or;
  // A width or height of zero or less runs no loop, which leaves the destination as it was.
  for (long j = 0; j < h; ++j) {
    for (long i = 0; i < w; ++i) {
      const long dx = x + i, dy = y + j, px = sx + i, py = sy + j;
      if (dx < 0 || dy < 0 || dx >= out.Width() || dy >= out.Height()) continue;
      // Fills skip this check, so a missing, small or displaced source does not limit them.
      if (usesSource && (px < 0 || py < 0 || px >= srcCopy.Width() || py >= srcCopy.Height()))
        continue;
      const Color d = dstBefore.Pixel(static_cast<int>(dx), static_cast<int>(dy));
      const Color s = usesSource ? srcCopy.Pixel(static_cast<int>(px), static_cast<int>(py)) : 0;
      Color r = 0;
      switch (op) {
        case RasterOp::Copy:
          r = s;
          break;
        case RasterOp::And:
          r = d & s;
          break;
        case RasterOp::Or:
          r = d | s;
          break;
        case RasterOp::FillWhite:
          r = kWhite;
          break;
        case RasterOp::FillBlack:
          r = kBlack;
          break;
      }
      out.SetPixel(static_cast<int>(dx), static_cast<int>(dy), r);
    }
  }
  return out;
}

const char* NameOf(RasterOp op) {
  // Without a default label, a compiler that checks switches over enums can point out an operation
  // that has no name here.
  switch (op) {
    case RasterOp::Copy:
      return "Copy";
    case RasterOp::And:
      return "And";
    case RasterOp::Or:
      return "Or";
    case RasterOp::FillWhite:
      return "FillWhite";
    case RasterOp::FillBlack:
      return "FillBlack";
  }
  return "?";
}

constexpr RasterOp kAllOps[] = {RasterOp::Copy, RasterOp::And, RasterOp::Or, RasterOp::FillWhite,
                                RasterOp::FillBlack};

TEST(BitBlt, EachOperationGivesExactPixels) {
  // dst pixel 0xF0F0F0 and src pixel 0x3C5AA5 everywhere, one block moved.
  struct Case {
    RasterOp op;
    // Worked out byte by byte: 0xF0 & 0x3C is 0x30, 0xF0 & 0x5A is 0x50 and 0xF0 & 0xA5 is 0xA0;
    // with OR the bytes become 0xFC, 0xFA and 0xF5.
    Color inside;
  } cases[] = {
      {RasterOp::Copy, 0x3C5AA5},      {RasterOp::And, 0x3050A0},       {RasterOp::Or, 0xFCFAF5},
      {RasterOp::FillWhite, 0xFFFFFF}, {RasterOp::FillBlack, 0x000000},
  };
  for (const auto& c : cases) {
    Surface dst(5, 4, 0xF0F0F0);
    const Surface src(3, 3, 0x3C5AA5);
    BitBlt(dst, 1, 1, 2, 2, &src, 0, 0, c.op);
    for (int y = 0; y < 4; ++y)
      for (int x = 0; x < 5; ++x) {
        const bool inside = x >= 1 && x <= 2 && y >= 1 && y <= 2;
        EXPECT_EQ(dst.Pixel(x, y), inside ? c.inside : 0xF0F0F0u)
            << NameOf(c.op) << " at " << x << "," << y;
      }
    EXPECT_TRUE(AllOpaque(dst)) << NameOf(c.op);
  }
}

TEST(BitBlt, MovesEachPixelToItsPlace) {
  for (RasterOp op : kAllOps) {
    Surface dst = Patterned(7, 6, 1);
    const Surface src = Patterned(5, 5, 2);
    // Must be computed before the transfer, which changes dst.
    const Surface expected = Reference(dst, 2, 1, 4, 3, &src, 1, 2, op);
    BitBlt(dst, 2, 1, 4, 3, &src, 1, 2, op);
    EXPECT_TRUE(dst == expected) << NameOf(op);
    // Spot checks written out by hand, in case the reference is wrong.
    if (op == RasterOp::Copy) {
      // The first and last pixels of the 4 x 3 block: the offset (3, 2) leads to (5, 3) in dst and
      // (4, 4) in src. Column 6 is just past the block.
      EXPECT_EQ(dst.Pixel(2, 1), src.Pixel(1, 2));
      EXPECT_EQ(dst.Pixel(5, 3), src.Pixel(4, 4));
      EXPECT_EQ(dst.Pixel(6, 3), Patterned(7, 6, 1).Pixel(6, 3));
    }
  }
}

TEST(BitBlt, HoverRecipeOnATile) {
  // White the slot, place the group image with AND, tint it with OR.
  Surface bar(128, 32, kMenu);
  const Surface picwhite(32, 32, kWhite);
  Surface group(128, 32, kWhite);
  group.SetPixel(64 + 5, 7, Rgb(0x12, 0x34, 0x56));
  const Surface selcolor(32, 32, Rgb(0x0A, 0x24, 0x6A));
  // OR with white turns the slot white whatever it held, so the AND that follows yields the group
  // image itself. Without this step the bar colour would mix in: 0xD4 & 0x12 leaves 0x10 for red.
  BitBlt(bar, 64, 0, 32, 32, &picwhite, 0, 0, RasterOp::Or);
  BitBlt(bar, 64, 0, 32, 32, &group, 64, 0, RasterOp::And);
  BitBlt(bar, 64, 0, 32, 32, &selcolor, 0, 0, RasterOp::Or);
  // The image pixel joined with the tint: 0x12 | 0x0A = 0x1A, 0x34 | 0x24 = 0x34, 0x56 | 0x6A =
  // 0x7E. White pixels stay white under OR.
  EXPECT_EQ(bar.Pixel(64 + 5, 7), Rgb(0x1A, 0x34, 0x7E));
  EXPECT_EQ(bar.Pixel(64, 0), kWhite);
  // The columns on either side of the slot, which spans 64 to 95.
  EXPECT_EQ(bar.Pixel(63, 0), kMenu);
  EXPECT_EQ(bar.Pixel(96, 31), kMenu);
}

TEST(BitBlt, FillsNeedNoSourceAndCopiesDoNothingWithout) {
  Surface dst = Patterned(4, 4, 3);
  const Surface before = dst;
  for (RasterOp op : {RasterOp::Copy, RasterOp::And, RasterOp::Or}) {
    BitBlt(dst, 0, 0, 4, 4, nullptr, 0, 0, op);
    EXPECT_TRUE(dst == before) << NameOf(op);
  }
  BitBlt(dst, 1, 1, 2, 2, nullptr, 0, 0, RasterOp::FillWhite);
  EXPECT_EQ(dst.Pixel(1, 1), kWhite);
  EXPECT_EQ(dst.Pixel(2, 2), kWhite);
  EXPECT_EQ(dst.Pixel(3, 3), before.Pixel(3, 3));
  // The block reaches past the 4 x 4 surface and is cut to the square from (2, 2) to (3, 3),
  // leaving the white at (1, 1).
  BitBlt(dst, 2, 2, 5, 5, nullptr, 0, 0, RasterOp::FillBlack);
  EXPECT_EQ(dst.Pixel(1, 1), kWhite);
  EXPECT_EQ(dst.Pixel(2, 2), kBlack);
  EXPECT_EQ(dst.Pixel(3, 3), kBlack);
}

TEST(BitBlt, FillsIgnoreTheSourceSizeAndPlace) {
  Surface dst(6, 6, kMenu);
  const Surface tiny(1, 1, kRed);
  // The source start (5, 5) lies outside the 1 x 1 source, where a copy would do nothing.
  BitBlt(dst, 0, 0, 6, 6, &tiny, 5, 5, RasterOp::FillWhite);
  EXPECT_EQ(PixelsOf(dst, kWhite).size(), 36u);
}

TEST(BitBlt, ClipsAtEveryEdgeOfBothSurfaces) {
  struct Case {
    const char* name;
    // Cutting one surface must move the start in the other by the same amount. In "both negative",
    // dst needs i >= 1 but src needs i >= 2 and j >= 1, so a copy changes only columns 1 to 3 and
    // rows 1 to 4.
    int x, y, w, h, sx, sy;
  } cases[] = {
      {"inside", 1, 1, 3, 2, 0, 1},
      {"left of dst", -2, 1, 4, 3, 0, 0},
      {"above dst", 1, -3, 3, 4, 0, 0},
      {"past dst right", 4, 0, 5, 2, 0, 0},
      {"past dst bottom", 0, 3, 3, 9, 0, 0},
      {"all four dst edges", -1, -1, 9, 9, 0, 0},
      {"left of src", 1, 1, 3, 3, -2, 0},
      {"above src", 1, 1, 3, 3, 0, -2},
      {"past src right", 0, 0, 6, 2, 2, 0},
      {"past src bottom", 0, 0, 2, 6, 0, 3},
      {"both negative", -1, 0, 5, 5, -2, -1},
      {"src outside", 0, 0, 3, 3, 4, 0},
      {"src far outside", 0, 0, 3, 3, -9, -9},
      {"dst outside right", 6, 0, 3, 3, 0, 0},
      {"dst outside below", 0, 5, 3, 3, 0, 0},
      {"dst outside left", -3, 0, 3, 3, 0, 0},
      {"zero width", 1, 1, 0, 3, 0, 0},
      {"negative height", 1, 1, 3, -3, 0, 0},
      {"huge", INT_MIN, INT_MIN, INT_MAX, INT_MAX, 0, 0},
      {"huge positive", 0, 0, INT_MAX, INT_MAX, 0, 0},
      {"huge source offset", 0, 0, 4, 4, INT_MIN, INT_MAX},
      {"far right", INT_MAX, 0, INT_MAX, 2, 0, 0},
  };
  for (RasterOp op : kAllOps) {
    for (const auto& c : cases) {
      Surface dst = Patterned(6, 5, 1);
      const Surface src = Patterned(4, 4, 2);
      // The reference walks every pixel, so keep its own view of huge blocks small.
      const bool huge =
          c.w > 100 || c.h > 100 || c.x > 100 || c.x < -100 || c.sx < -100 || c.sy > 100;
      const Surface expected =
          huge ? Surface() : Reference(dst, c.x, c.y, c.w, c.h, &src, c.sx, c.sy, op);
      BitBlt(dst, c.x, c.y, c.w, c.h, &src, c.sx, c.sy, op);
      if (!huge) {
        EXPECT_TRUE(dst == expected) << NameOf(op) << ": " << c.name;
      }
      // For the huge blocks this is the only check here; their exact pixels are tested separately
      // below.
      EXPECT_TRUE(AllOpaque(dst)) << NameOf(op) << ": " << c.name;
    }
  }
}

TEST(BitBlt, HugeBlocksClipToTheSurfaces) {
  Surface dst(6, 5, kMenu);
  const Surface src(4, 4, kRed);
  // INT_MIN + INT_MAX is -1, so the block ends left of and above pixel (0, 0).
  BitBlt(dst, INT_MIN, INT_MIN, INT_MAX, INT_MAX, &src, 0, 0, RasterOp::Copy);
  EXPECT_TRUE(PixelsOf(dst, kRed).empty()) << "the block ends before reaching the surface";
  BitBlt(dst, 0, 0, INT_MAX, INT_MAX, &src, 0, 0, RasterOp::Copy);
  // The 4 x 4 source is the limit here, not the 6 x 5 destination.
  EXPECT_EQ(PixelsOf(dst, kRed).size(), 16u);
  // A fill has no source to limit it, so all 30 pixels turn white although the block starts
  // outside.
  BitBlt(dst, -2, -3, INT_MAX, INT_MAX, nullptr, 0, 0, RasterOp::FillWhite);
  EXPECT_EQ(PixelsOf(dst, kWhite).size(), 30u);
  BitBlt(dst, 0, 0, 4, 4, &src, INT_MIN, INT_MAX, RasterOp::FillBlack);
  EXPECT_EQ(PixelsOf(dst, kBlack).size(), 16u);
}

TEST(BitBlt, EmptySurfacesAreHarmless) {
  Surface empty(0, 32, kWhite);
  const Surface tile(32, 32, kRed);
  for (RasterOp op : kAllOps) {
    BitBlt(empty, 0, 0, 32, 32, &tile, 0, 0, op);
    Surface dst(4, 4, kMenu);
    BitBlt(dst, 0, 0, 4, 4, &empty, 0, 0, op);
    const bool fill = op == RasterOp::FillWhite || op == RasterOp::FillBlack;
    // Only the fills may change dst, since an empty source has no pixel to give to the other
    // operations.
    EXPECT_EQ(dst == Surface(4, 4, kMenu), !fill) << NameOf(op);
  }
}

TEST(BitBlt, OntoItselfReadsTheSourceAsItWas) {
  struct Case {
    const char* name;
    int x, y, w, h, sx, sy;
  } cases[] = {
      {"right by one", 1, 0, 5, 4, 0, 0},
      {"left by one", 0, 0, 5, 4, 1, 0},
      {"down by one", 0, 1, 6, 3, 0, 0},
      {"up by one", 0, 0, 6, 3, 0, 1},
      {"diagonal", 1, 1, 4, 3, 0, 0},
      {"back diagonal", 0, 0, 4, 3, 2, 1},
      {"onto the same place", 0, 0, 6, 4, 0, 0},
      {"apart", 0, 0, 2, 2, 3, 2},
      {"clipped", -1, 2, 9, 9, 1, 0},
  };
  for (RasterOp op : {RasterOp::Copy, RasterOp::And, RasterOp::Or}) {
    for (const auto& c : cases) {
      Surface s = Patterned(6, 4, 7);
      const Surface before = s;
      // The same untouched picture serves as both destination and source for the model.
      const Surface expected = Reference(before, c.x, c.y, c.w, c.h, &before, c.sx, c.sy, op);
      BitBlt(s, c.x, c.y, c.w, c.h, &s, c.sx, c.sy, op);
      EXPECT_TRUE(s == expected) << NameOf(op) << ": " << c.name;
    }
  }
  // By hand: a row a b c d moved right by one reads a a b c.
  Surface row(4, 1, kBlack);
  for (int i = 0; i < 4; ++i) row.SetPixel(i, 0, static_cast<Color>(i + 1));
  // Copying from left to right in place would read pixels already overwritten and give 1 1 1 1.
  BitBlt(row, 1, 0, 3, 1, &row, 0, 0, RasterOp::Copy);
  EXPECT_EQ(row.Pixel(0, 0), 1u);
  EXPECT_EQ(row.Pixel(1, 0), 1u);
  EXPECT_EQ(row.Pixel(2, 0), 2u);
  EXPECT_EQ(row.Pixel(3, 0), 3u);
}

TEST(BitBlt, KeepsPixelsOpaqueWhateverTheRawBitsHeld) {
  Surface src(2, 1, kBlack);
  src.Bits()[0] = 0x00123456u;  // a backend wrote the colour without its top byte
  src.Bits()[1] = 0x00000000u;
  for (RasterOp op : kAllOps) {
    Surface dst(2, 1, kWhite);
    // With this word and the source word both lacking a top byte, combining the words alone would
    // leave it zero, so the result must be made opaque afterwards.
    dst.Bits()[1] = 0x00FFFFFFu;
    BitBlt(dst, 0, 0, 2, 1, &src, 0, 0, op);
    EXPECT_TRUE(AllOpaque(dst)) << NameOf(op);
  }
  Surface dst(2, 1, kWhite);
  BitBlt(dst, 0, 0, 2, 1, &src, 0, 0, RasterOp::Copy);
  EXPECT_EQ(dst.Bits()[0], 0xFF123456u);
}

TEST(BitBlt, WholeBarCompositionMatchesTheGroupImage) {
  const int width = 1696;
  // The seed differs from the group's, so any part of the bar that is not filled and replaced
  // shows up.
  Surface bar = Patterned(width, 32, 3);
  const Surface group = Patterned(width, 32, 9);
  BitBlt(bar, 0, 0, width, 32, nullptr, 0, 0, RasterOp::FillWhite);
  BitBlt(bar, 0, 0, width, 32, &group, 0, 0, RasterOp::And);
  // White AND a colour is that colour, so nothing of the old bar remains.
  EXPECT_TRUE(bar == group);
}

// What a view repaints after a refresh: the box around every pixel that
// may have changed since the last one, clipped to the picture.
TEST(SurfaceChanges, EachDrawingWordReportsTheAreaItTouched) {
  struct Case {
    const char* what;
    std::function<void(Surface&)> draw;
    // Left, top, width and height; no change is the empty area. Two pixels at (10, 3) and (20, 30)
    // give one box of 20-10+1 = 11 by 30-3+1 = 28. The tile at x = -16 keeps 16 columns, and the
    // fill from 900 keeps 960-900 = 60. Raw writes report the whole picture.
    PixelArea expected;
  };
  // The drawing functions below hold this by reference, so it must outlive them.
  const Surface tile(32, 32, kBlack);
  const std::vector<Case> cases = {
      {"nothing", [](Surface&) {}, {}},
      {"a slot's tile",
       [&](Surface& s) { BitBlt(s, 96, 0, 32, 32, &tile, 0, 0, RasterOp::And); },
       {96, 0, 32, 32}},
      {"a tile half off the left edge",
       [&](Surface& s) { BitBlt(s, -16, 4, 32, 32, &tile, 0, 0, RasterOp::Or); },
       {0, 4, 16, 28}},
      {"a fill clipped by nothing but the picture",
       [](Surface& s) { BitBlt(s, 900, 10, 500, 500, nullptr, 0, 0, RasterOp::FillWhite); },
       {900, 10, 60, 22}},
      {"a copy without a source",
       [](Surface& s) { BitBlt(s, 0, 0, 10, 10, nullptr, 0, 0, RasterOp::Copy); },
       {}},
      {"a frame line, end point not drawn",
       [](Surface& s) { s.Line(64, 0, 64, 32, kWhite); },
       {64, 0, 1, 32}},
      {"a line far outside", [](Surface& s) { s.Line(-5000, -40, 5000, -40, kWhite); }, {}},
      {"two pixels",
       [](Surface& s) {
         s.SetPixel(10, 3, kWhite);
         s.SetPixel(20, 30, kWhite);
       },
       {10, 3, 11, 28}},
      {"a pixel outside", [](Surface& s) { s.SetPixel(-1, 3, kWhite); }, {}},
      {"Cls", [](Surface& s) { s.Cls(); }, {0, 0, 960, 32}},
      {"writing through the raw pixels", [](Surface& s) { s.Bits()[5] = 0; }, {0, 0, 960, 32}},
      {"a new picture in its place",
       [](Surface& s) { s = Surface(100, 10, kWhite); },
       {0, 0, 100, 10}},
  };
  // A device companion changes what changes on the logical pixels, no more.
  for (const int scale : {1, 2}) {
    for (const Case& c : cases) {
      SCOPED_TRACE(std::string(c.what) + " at scale " + std::to_string(scale));
      // A new bar for each case, so changes cannot gather from one to the next.
      Surface bar(960, 32, kWhite);
      bar.SetScale(scale);
      // Neither creating the surface nor setting the scale counts as a change.
      EXPECT_TRUE(bar.TakeChanged().Empty());
      c.draw(bar);
      EXPECT_EQ(bar.TakeChanged(), c.expected);
      EXPECT_TRUE(bar.TakeChanged().Empty());  // taken
    }
  }
}

TEST(SurfaceChanges, ReadingChangesNothing) {
  Surface bar(960, 32, kWhite);
  Surface other(64, 32, kBlack);
  // Through the const reference Bits() only reads. Called on bar itself, it would hand out
  // writable pixels and mark the whole picture changed.
  const Surface& seen = bar;
  (void)seen.Bits();
  (void)bar.Pixel(3, 3);
  BitBlt(other, 0, 0, 64, 32, &bar, 0, 0, RasterOp::Copy);
  EXPECT_TRUE(bar.TakeChanged().Empty());
  // The extra parentheses keep the commas in the braces from splitting the macro's arguments.
  EXPECT_EQ(other.TakeChanged(), (PixelArea{0, 0, 64, 32}));
}

}  // namespace
}  // namespace platform
