// SPDX-License-Identifier: MIT
// Text and icons on a surface that carries a device companion: the logical
// pixels are exactly what a plain surface gets, and the companion holds the
// finer rendering (glyphs at twice the size, the theme's 64-pixel icon),
// not the logical picture in blocks.
#include <sys/stat.h>
#include <unistd.h>

#include <QIcon>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include <gtest/gtest.h>

#include "backend/qt_app.h"
#include "platform/freetype/freetype_text.h"
#include "platform/qt/qt_fonts.h"
#include "platform/qt/qt_icons.h"
#include "platform/qt/qt_text.h"

namespace {

using platform::Font;
using platform::Surface;

// How many 2 x 2 device blocks are not of one colour: a scaled-up picture
// has none.
int MixedBlocks(const Surface& s) {
  const int w = s.DeviceWidth();
  const std::uint32_t* bits = s.DeviceBits();
  int mixed = 0;
  for (int y = 0; y + 1 < s.DeviceHeight(); y += 2)
    for (int x = 0; x + 1 < w; x += 2) {
      const std::uint32_t first = bits[y * w + x];
      if (bits[y * w + x + 1] != first || bits[(y + 1) * w + x] != first ||
          bits[(y + 1) * w + x + 1] != first)
        ++mixed;
    }
  return mixed;
}

struct Box {
  int left = 1 << 30, top = 1 << 30, right = -1, bottom = -1;
};

Box InkBox(const std::uint32_t* bits, int width, int height, std::uint32_t background) {
  Box box;
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x) {
      if (bits[y * width + x] == background) continue;
      box.left = std::min(box.left, x);
      box.right = std::max(box.right, x);
      box.top = std::min(box.top, y);
      box.bottom = std::max(box.bottom, y);
    }
  return box;
}

TEST(DeviceDrawing, TextIsPrintedAgainAtTheDeviceResolutionOverTheSameLogicalPixels) {
  backend_test::EnsureApp();
  platform::freetype::FreeTypeText text(
      platform::qt::DesktopTextSetup(platform::qt::FindJapaneseFaces()), [] { return 1; });
  const std::string label = "「edit.exe」 をオープンする ";
  auto print = [&](int scale) {
    Surface s(223, 45, platform::kWhite);
    s.SetScale(scale);
    s.SetTextFont(Font{"", 9});
    s.SetForeColor(platform::kBlack);
    s.SetCurrentX(25);
    s.SetCurrentY(15);
    text.Print(s, label);
    return s;
  };
  const Surface plain = print(1);
  const Surface fine = print(2);
  EXPECT_TRUE(plain == fine);
  EXPECT_EQ(fine.CurrentY(), plain.CurrentY());
  ASSERT_EQ(fine.Scale(), 2);
  EXPECT_GT(MixedBlocks(fine), 100) << "the text was only scaled up";

  // The same place: the device ink lies where the logical ink does, doubled.
  const Box logical = InkBox(plain.Bits(), 223, 45, 0xFFFFFFFFu);
  const Box device = InkBox(fine.DeviceBits(), 446, 90, 0xFFFFFFFFu);
  ASSERT_GE(logical.right, 0);
  EXPECT_NEAR(device.left, logical.left * 2, 3);
  EXPECT_NEAR(device.top, logical.top * 2, 3);
  EXPECT_NEAR(device.right, logical.right * 2 + 1, 4);
  EXPECT_NEAR(device.bottom, logical.bottom * 2 + 1, 4);
}

TEST(DeviceDrawing, IconsComeFromTheThemeAtTheDeviceSize) {
  backend_test::EnsureApp();
  char pattern[] = "/tmp/device-icons-XXXXXX";
  ASSERT_NE(::mkdtemp(pattern), nullptr);
  const std::string path = std::string(pattern) + "/notes.txt";
  std::ofstream(path) << "some text\n";

  platform::qt::QtIcons icons;
  const QImage* large = icons.IconOf(path, 64);
  ASSERT_NE(large, nullptr);
  EXPECT_EQ(large->size(), QSize(64, 64));

  Surface plain(100, 40, platform::kWhite);
  Surface fine(100, 40, platform::kWhite);
  fine.SetScale(2);
  ASSERT_TRUE(icons.DrawIcon(plain, 40, 4, path));
  ASSERT_TRUE(icons.DrawIcon(fine, 40, 4, path));
  EXPECT_TRUE(plain == fine);
  EXPECT_GT(MixedBlocks(fine), 50) << "the 32-pixel icon was only scaled up";
  // The 64-pixel picture sits at the doubled place.
  const Box device = InkBox(fine.DeviceBits(), 200, 80, 0xFFFFFFFFu);
  EXPECT_GE(device.left, 80);
  EXPECT_GE(device.top, 8);
  EXPECT_LE(device.right, 80 + 63);
  EXPECT_LE(device.bottom, 8 + 63);
  std::error_code ignored;
  std::filesystem::remove_all(pattern, ignored);
}

}  // namespace
