// SPDX-License-Identifier: MIT
// A whole launcher on the test backend with an app folder to put skins in.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/launcher.h"
#include "fake/fake_platform.h"
#include "platform/pictures.h"
#include "platform/surface.h"
#include "storage/skin.h"

namespace storage::testing {

// Six values the way the writer puts them: in quotes, each line ending in
// CR LF.
inline std::string SkinText(const std::vector<std::string>& values) {
  std::string text;
  for (const std::string& value : values) text += "\"" + value + "\"\r\n";
  return text;
}

// A picture of one colour with a dark mark in its top-left pixel, so a
// test can tell both which picture landed and where it was put.
inline platform::Surface Solid(int width, int height, platform::Color color) {
  platform::Surface picture(width, height, color);
  picture.SetPixel(0, 0, platform::Rgb(1, 2, 3));
  return picture;
}

// The colours of the pictures a test skin gets, one set per skin.
struct SkinColors {
  platform::Color moji;
  platform::Color banner;
  platform::Color anime;
  platform::Color menu;
};
inline constexpr SkinColors kRed = {platform::Rgb(200, 40, 40), platform::Rgb(210, 50, 50),
                                    platform::Rgb(220, 60, 60), platform::Rgb(230, 70, 70)};
inline constexpr SkinColors kBlue = {platform::Rgb(40, 40, 200), platform::Rgb(50, 50, 210),
                                     platform::Rgb(60, 60, 220), platform::Rgb(70, 70, 230)};

class SkinFixture : public ::testing::Test {
 protected:
  // Writes "skins/<file>" (or another skins folder under dir) naming
  // pictures "<prefix>moji.bmp" and so on in skinpath, and the four
  // pictures in the sizes a skin has.
  void WriteSkin(const std::string& file, const std::string& title, const std::string& skinpath,
                 const std::string& prefix, const SkinColors& colors,
                 const std::string& skins = "skins/") {
    ASSERT_TRUE(dir.Write(skins + file,
                          SkinText({title, skinpath, prefix + "moji.bmp", prefix + "banner.bmp",
                                    prefix + "anime.bmp", prefix + "menu.bmp"})));
    const std::string folder = skins + skinpath;
    ASSERT_TRUE(dir.MakeFolder(folder));
    WritePicture(folder + prefix + "moji.bmp", Solid(45, 45, colors.moji));
    WritePicture(folder + prefix + "banner.bmp", Solid(223, 45, colors.banner));
    WritePicture(folder + prefix + "anime.bmp", Solid(64, 128, colors.anime));
    WritePicture(folder + prefix + "menu.bmp", Solid(24, 256, colors.menu));
  }

  void WritePicture(const std::string& name, const platform::Surface& picture) {
    ASSERT_TRUE(dir.MakeFolder(name.substr(0, name.rfind('/'))));
    ASSERT_TRUE(platform::SavePicture(picture, dir.file(name))) << name;
  }

  void ChooseSkinInSettings(const std::string& file) {
    ASSERT_TRUE(dir.Write("ralo.ini", SkinText({file}) + "8\r\n#FALSE#\r\n"));
  }

  // How many times a picture file was asked for.
  int LoadsOf(const std::string& name) {
    int count = 0;
    // Windows takes '/' and '\\' alike between folders.
    for (const auto& load : os.pictures().loads())
      count += fake::NativePath(load.path) == dir.file(name);
    return count;
  }

  fake::TempDir dir;
  fake::FakePlatform os{dir.path()};
  app::Launcher launcher{os.platform()};
};

}  // namespace storage::testing
