// SPDX-License-Identifier: MIT
// The device companion of a surface on a high-density screen: every drawing
// word gives the same logical pixels as on a plain surface, and on the
// companion the same picture in blocks.
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "platform/pictures.h"
#include "platform/surface.h"

namespace platform {
namespace {

constexpr Color kRed = Rgb(255, 0, 0);
constexpr Color kGrey = Rgb(128, 128, 128);

Surface Patterned(int width, int height, int seed) {
  Surface s(width, height, kBlack);
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x)
      s.SetPixel(x, y, Rgb(seed * 37 + x * 11, y * 29 + seed, x * y + seed * 5));
  return s;
}

std::uint32_t DevicePixel(const Surface& s, int x, int y) {
  return s.DeviceBits()[static_cast<std::size_t>(y) * static_cast<std::size_t>(s.DeviceWidth()) +
                        static_cast<std::size_t>(x)];
}

// The first device pixel that is not its logical pixel's colour, or "".
std::string BlockMismatch(const Surface& s) {
  const int sc = s.Scale();
  for (int y = 0; y < s.DeviceHeight(); ++y)
    for (int x = 0; x < s.DeviceWidth(); ++x) {
      const std::uint32_t logical = s.Bits()[y / sc * s.Width() + x / sc];
      if (DevicePixel(s, x, y) != logical)
        return "device (" + std::to_string(x) + ", " + std::to_string(y) + ")";
    }
  return "";
}

struct Drawing {
  const char* name;
  std::function<void(Surface&, const Surface& tile)> draw;
};

const std::vector<Drawing>& Drawings() {
  static const std::vector<Drawing> drawings = {
      {"Cls", [](Surface& s, const Surface&) { s.Cls(); }},
      {"slot frame lines",
       [](Surface& s, const Surface&) {
         s.Line(2, 2, 9, 2, kWhite);
         s.Line(2, 2, 2, 9, kWhite);
         s.Line(9, 2, 9, 10, kGrey);
         s.Line(0, 11, 12, 4, kRed);  // slanted, and partly outside
       }},
      {"SetPixel", [](Surface& s, const Surface&) { s.SetPixel(3, 4, kRed); }},
      {"copy, and, or of a tile",
       [](Surface& s, const Surface& tile) {
         BitBlt(s, 1, 1, 5, 5, &tile, 0, 0, RasterOp::Copy);
         BitBlt(s, 4, 3, 6, 6, &tile, 1, 1, RasterOp::And);
         BitBlt(s, -2, 6, 8, 8, &tile, 0, 0, RasterOp::Or);
       }},
      {"fills",
       [](Surface& s, const Surface&) {
         BitBlt(s, 2, 2, 4, 3, nullptr, 0, 0, RasterOp::FillWhite);
         BitBlt(s, 5, 5, 40, 40, nullptr, 0, 0, RasterOp::FillBlack);
       }},
      {"onto itself, overlapping",
       [](Surface& s, const Surface&) { BitBlt(s, 2, 1, 8, 8, &s, 0, 0, RasterOp::Copy); }},
      {"resize",
       [](Surface& s, const Surface&) {
         s.Resize(7, 14);
         s.Resize(15, 9);
       }},
  };
  return drawings;
}

TEST(SurfaceDevice, EveryDrawingGivesTheSameLogicalPixelsAndBlocksOnTheDevice) {
  const Surface tile = Patterned(6, 6, 3);
  for (const int scale : {2, 3}) {
    for (const Drawing& drawing : Drawings()) {
      SCOPED_TRACE(std::string(drawing.name) + " at scale " + std::to_string(scale));
      Surface plain = Patterned(12, 10, 1);
      Surface fine = Patterned(12, 10, 1);
      fine.SetScale(scale);
      ASSERT_EQ(BlockMismatch(fine), "");
      drawing.draw(plain, tile);
      drawing.draw(fine, tile);
      EXPECT_TRUE(plain == fine);
      EXPECT_EQ(fine.DeviceWidth(), fine.Width() * scale);
      EXPECT_EQ(fine.DeviceHeight(), fine.Height() * scale);
      EXPECT_EQ(BlockMismatch(fine), "");
    }
  }
}

TEST(SurfaceDevice, ScaleOneHasNoCompanionAndSettingItBackDropsIt) {
  Surface s = Patterned(4, 3, 2);
  EXPECT_EQ(s.Scale(), 1);
  EXPECT_EQ(s.DeviceBits(), s.Bits());
  s.SetScale(2);
  EXPECT_NE(s.DeviceBits(), s.Bits());
  s.SetScale(1);
  EXPECT_EQ(s.DeviceBits(), s.Bits());
  EXPECT_EQ(s.DeviceWidth(), 4);
}

// What a backend drew finer than the blocks (a glyph's edge) travels with
// every copy, and a plain target becomes fine to keep it.
TEST(SurfaceDevice, FineDetailSurvivesCopiesAndMakesThePlainTargetFine) {
  Surface source(4, 4, kWhite);
  source.SetScale(2);
  source.DeviceBits()[1 * 8 + 1] = 0xFF000000u;  // one device pixel of logical (0, 0)
  Surface target(10, 10, kWhite);
  BitBlt(target, 3, 2, 4, 4, &source, 0, 0, RasterOp::And);
  ASSERT_EQ(target.Scale(), 2);
  EXPECT_EQ(DevicePixel(target, 7, 5), 0xFF000000u);
  EXPECT_EQ(DevicePixel(target, 6, 4), 0xFFFFFFFFu);
  EXPECT_EQ(target.Pixel(3, 2), kWhite);  // the logical pixels are what they were

  Surface copy = target;
  BitBlt(copy, 0, 0, 2, 2, &target, 3, 2, RasterOp::Copy);
  EXPECT_EQ(DevicePixel(copy, 1, 1), 0xFF000000u);
  // A plain source on a fine target gives blocks; the detail elsewhere stays.
  const Surface plain(1, 1, kRed);
  BitBlt(copy, 9, 9, 1, 1, &plain, 0, 0, RasterOp::Copy);
  EXPECT_EQ(DevicePixel(copy, 19, 19), 0xFFFF0000u);
  EXPECT_EQ(DevicePixel(copy, 1, 1), 0xFF000000u);
}

// The group image cache (0.bmp ...) keeps the logical size and format.
TEST(SurfaceDevice, SavedPicturesHoldTheLogicalPixelsOnly) {
  Surface plain = Patterned(40, 32, 5);
  Surface fine = plain;
  fine.SetScale(2);
  fine.DeviceBits()[3] = 0xFF123456u;  // detail only the device has
  EXPECT_EQ(EncodeBmp(fine), EncodeBmp(plain));
  const std::optional<Surface> back = DecodeBmp(EncodeBmp(fine));
  ASSERT_TRUE(back.has_value());
  EXPECT_EQ(back->Width(), 40);
  EXPECT_EQ(back->Scale(), 1);
  EXPECT_TRUE(*back == plain);
}

}  // namespace
}  // namespace platform
