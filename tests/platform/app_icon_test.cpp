// SPDX-License-Identifier: MIT
// The program's icon: its pixels at every installed size and its SVG text.
#include "pictures/app_icon.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>

namespace {

struct Rgba {
  int r, g, b, a;
};

Rgba At(const assets::RgbaImage& image, int x, int y) {
  const std::size_t i = (static_cast<std::size_t>(y) * image.width + x) * 4;
  return {image.rgba[i], image.rgba[i + 1], image.rgba[i + 2], image.rgba[i + 3]};
}

TEST(AppIconTest, OpaqueSquareOnATransparentGround) {
  for (const int size : {16, 24, 32, 48, 64, 128}) {
    SCOPED_TRACE(size);
    const assets::RgbaImage icon = assets::DrawAppIcon(size);
    ASSERT_EQ(icon.width, size);
    ASSERT_EQ(icon.height, size);
    ASSERT_EQ(icon.rgba.size(), static_cast<std::size_t>(size) * size * 4);
    // The corners lie outside the rounded square; its inside is opaque.
    for (const auto& [x, y] : {std::pair{0, 0}, {size - 1, 0}, {0, size - 1}, {size - 1, size - 1}})
      EXPECT_EQ(At(icon, x, y).a, 0);
    EXPECT_EQ(At(icon, size / 2, size / 2).a, 255);
    EXPECT_EQ(At(icon, size / 4, size * 3 / 4).a, 255);
    // The rounded corners are smooth: some pixels are only partly covered.
    int partial = 0;
    for (int y = 0; y < size / 4; ++y)
      for (int x = 0; x < size / 4; ++x)
        if (const int a = At(icon, x, y).a; a > 0 && a < 255) ++partial;
    EXPECT_GE(partial, 1);
  }
}

TEST(AppIconTest, ShowsTheRocketInTheSky) {
  const assets::RgbaImage icon = assets::DrawAppIcon(64);
  bool red = false, sky = false, window = false;
  for (int y = 0; y < 64; ++y) {
    for (int x = 0; x < 64; ++x) {
      const Rgba p = At(icon, x, y);
      if (p.a != 255) continue;
      red = red || (p.r > 200 && p.g < 110 && p.b < 120);        // the fins and the nose
      sky = sky || (p.b > 240 && p.r < 200 && p.g > 190);        // the light blue sky
      window = window || (p.b > 220 && p.r < 120 && p.g > 150);  // the porthole
    }
  }
  EXPECT_TRUE(red);
  EXPECT_TRUE(sky);
  EXPECT_TRUE(window);
}

TEST(AppIconTest, SvgIsOneSelfContainedDocument) {
  const std::string svg = assets::AppIconSvg();
  EXPECT_EQ(svg.rfind("<?xml", 0), 0u);
  EXPECT_NE(svg.find("viewBox=\"0 0 64 64\""), std::string::npos);
  EXPECT_EQ(svg.substr(svg.size() - 7), "</svg>\n");
  // Nothing from outside: no linked picture, no script, no external reference.
  for (const char* word : {"<image", "href", "<script", "http://www.w3.org/1999/xlink"})
    EXPECT_EQ(svg.find(word), std::string::npos) << word;
  // Every gradient it paints with is defined in it.
  for (std::size_t at = svg.find("url(#"); at != std::string::npos;
       at = svg.find("url(#", at + 1)) {
    const std::string id = svg.substr(at + 5, svg.find(')', at) - at - 5);
    EXPECT_NE(svg.find("id=\"" + id + "\""), std::string::npos) << id;
  }
}

}  // namespace
