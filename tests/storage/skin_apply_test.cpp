// SPDX-License-Identifier: MIT
// Reading and applying skins: at start-up and from the chooser.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <string>

#include "bar/bar.h"
#include "menu/menu_window.h"
#include "message/message_window.h"
#include "options/skin_chooser.h"
#include "pictures/builtin_pictures.h"
#include "storage/skin_fixture.h"
#include "storage/skins.h"

namespace storage {
namespace {

using platform::Rgb;
using testing::kBlue;
using testing::kRed;
using testing::SkinText;

class SkinApplyTest : public testing::SkinFixture {
 protected:
  void StartQuietly() {
    ::testing::internal::CaptureStderr();
    launcher.Start();
    said = ::testing::internal::GetCapturedStderr();
  }

  message::MessageWindow& msg() { return launcher.MessageWindow(); }
  std::string said;
};

TEST_F(SkinApplyTest, StartUpAppliesTheStoredSkinAndEndsWithBannerAndTitle) {
  WriteSkin("red.skin", "あかいろ", "", "red_", kRed);
  ChooseSkinInSettings("red.skin");
  launcher.Start();

  EXPECT_EQ(launcher.SkinTitle(), "あかいろ");
  EXPECT_EQ(launcher.PendingSkin().moji, "red_moji.bmp");
  // The pictures, each in its place, its top-left corner at (0, 0).
  EXPECT_EQ(msg().moji().Pixel(20, 20), kRed.moji);
  EXPECT_EQ(msg().moji().Pixel(0, 0), Rgb(1, 2, 3));
  EXPECT_EQ(msg().srcpic().Pixel(200, 40), kRed.banner);
  ASSERT_EQ(launcher.Bar().Picani().Width(), 64);
  ASSERT_EQ(launcher.Bar().Picani().Height(), 128);
  EXPECT_EQ(launcher.Bar().Picani().Pixel(30, 100), kRed.anime);
  ASSERT_TRUE(launcher.MadeMenuWindow());
  EXPECT_EQ(launcher.MadeMenuWindow()->pictate().Pixel(10, 200), kRed.menu);
  EXPECT_FALSE(launcher.MadeMenuWindow()->Window().Visible());

  // The message window: the banner on white, the title printed over it.
  EXPECT_TRUE(msg().Window().Visible());
  EXPECT_EQ(msg().Window().Width(), message::kExpandedWidth);
  EXPECT_EQ(msg().Picture1().Pixel(210, 40), kRed.banner);
  const auto texts = os.text().TextsOn(msg().Picture1());
  ASSERT_GE(texts.size(), 5u);
  for (std::size_t i = texts.size() - 5; i < texts.size(); ++i) EXPECT_EQ(texts[i], "あかいろ");
}

// A ralo.ini from a Windows install names ﾏｲ.skin in code page 932, whose
// bytes (CF B2) are valid UTF-8 too: the name that has a skin file is the
// one meant, and the file keeps its bytes.
TEST_F(SkinApplyTest, AStoredNameValidInBothEncodingsFindsItsSkinFile) {
  WriteSkin("ﾏｲ.skin", "まい", "", "red_", kRed);
  const std::string stored = "\"\xCF\xB2.skin\"\r\n8\r\n#FALSE#\r\n";
  ASSERT_TRUE(dir.Write("ralo.ini", stored));
  StartQuietly();
  EXPECT_EQ(launcher.CurrentSettings().skinFileName, "ﾏｲ.skin");
  EXPECT_EQ(launcher.SkinTitle(), "まい");
  launcher.Unload();
  EXPECT_EQ(dir.Read("ralo.ini"), stored);

  // Only a skin file under the UTF-8 reading (ϲ, U+03F2): that one. With
  // both, the reader's own choice: ﾏｲ, as ϲ is no name a person gives.
  for (const bool both : {false, true}) {
    fake::TempDir other;
    fake::FakePlatform otherOs(other.path());
    ASSERT_TRUE(other.Write("skins/\xCF\xB2.skin", SkinText({"しぐま"})));
    if (both) {
      ASSERT_TRUE(other.Write("skins/ﾏｲ.skin", SkinText({"まい"})));
    }
    ASSERT_TRUE(other.Write("ralo.ini", stored));
    app::Launcher run(otherOs.platform());
    ::testing::internal::CaptureStderr();
    run.Start();
    ::testing::internal::GetCapturedStderr();
    EXPECT_EQ(run.SkinTitle(), both ? "まい" : "しぐま");
    run.Unload();
    EXPECT_EQ(other.Read("ralo.ini"), stored);
  }
}

TEST_F(SkinApplyTest, NoSkinNamedReadsNoSkinFile) {
  WriteSkin("red.skin", "あか", "", "red_", kRed);
  launcher.Start();
  EXPECT_EQ(launcher.SkinTitle(), "");
  EXPECT_EQ(launcher.PendingSkin().title, "");
  EXPECT_FALSE(launcher.MadeMenuWindow());
  EXPECT_EQ(LoadsOf("skins/red_moji.bmp"), 0);
}

// A skin that cannot be read, or gives no title, leaves the built-in look;
// start-up goes on in every case.
TEST_F(SkinApplyTest, MissingOrTitlelessSkinFileLeavesTheBuiltInLook) {
  struct Case {
    const char* what;
    const char* name;
    std::string bytes;  // empty: no file
    const char* title;  // the title applied, if any
  } cases[] = {
      {"missing file", "gone.skin", "", ""},
      {"empty title", "notitle.skin", SkinText({"", "", "m", "b", "a", "n"}), ""},
      {"empty file", "empty.skin", "\r\n", ""},
      {"binary, empty first value", "binary.skin", std::string(",\0\x01\xff\xfe,\x80\x81", 9), ""},
      // A title is a title, whatever else the file holds; the pictures it
      // cannot name show the built-in ones.
      {"binary", "binary.skin", std::string("\x01\xff\xfe,\x80\r\n\0", 8), "\x01\xff\xfe"},
  };
  for (const Case& c : cases) {
    fake::TempDir folder;
    fake::FakePlatform system(folder.path());
    if (!c.bytes.empty()) {
      ASSERT_TRUE(folder.Write(std::string("skins/") + c.name, c.bytes));
    }
    ASSERT_TRUE(folder.Write("ralo.ini", SkinText({c.name}) + "8\r\n#FALSE#\r\n"));
    app::Launcher run(system.platform());
    ::testing::internal::CaptureStderr();
    run.Start();
    ::testing::internal::GetCapturedStderr();
    EXPECT_EQ(run.SkinTitle(), c.title) << c.what;
    EXPECT_EQ(static_cast<bool>(run.MadeMenuWindow()), *c.title != '\0') << c.what;
    EXPECT_TRUE(run.MessageWindow().Window().Visible()) << c.what;
    EXPECT_EQ(run.CurrentSettings().skinFileName, c.name) << c.what;
    EXPECT_TRUE(run.Bar().Window().Visible()) << c.what;
  }
}

// A short file still applies when it gave a title: the pictures it did not
// name show the built-in ones.
TEST_F(SkinApplyTest, ShortSkinFileWithATitleAppliesWhatItNames) {
  WriteSkin("red.skin", "あか", "", "red_", kRed);
  ASSERT_TRUE(dir.Write("skins/short.skin", SkinText({"みじかい", "", "red_moji.bmp"})));
  ChooseSkinInSettings("short.skin");
  StartQuietly();
  EXPECT_EQ(launcher.SkinTitle(), "みじかい");
  EXPECT_EQ(msg().moji().Pixel(20, 20), kRed.moji);
  EXPECT_TRUE(msg().srcpic() == assets::BuiltinBanner());
  EXPECT_TRUE(launcher.Bar().Picani() == assets::BuiltinLogoStrip());
  EXPECT_TRUE(launcher.MadeMenuWindow()->pictate() == assets::BuiltinMenuStrip());
  EXPECT_NE(said.find("banner"), std::string::npos) << said;
}

TEST_F(SkinApplyTest, PicturesThatCannotBeLoadedShowTheBuiltInOnes) {
  WriteSkin("red.skin", "あか", "", "red_", kRed);
  ChooseSkinInSettings("red.skin");
  const std::string good = *dir.Read("skins/red_banner.bmp");
  // A header announcing 100000 x 100000 pixels over a few bytes.
  std::string absurd = good.substr(0, 54);
  for (int i = 0; i < 4; ++i) {
    absurd[18 + i] = "\xa0\x86\x01\x00"[i];
    absurd[22 + i] = "\xa0\x86\x01\x00"[i];
  }
  ASSERT_TRUE(dir.Write("skins/red_moji.bmp", "BM this is no picture"));
  ASSERT_TRUE(dir.Write("skins/red_banner.bmp", good.substr(0, good.size() / 2)));
  ASSERT_TRUE(dir.Write("skins/red_anime.bmp", absurd));
  ASSERT_TRUE(dir.Remove("skins/red_menu.bmp"));
  const auto started = std::chrono::steady_clock::now();
  StartQuietly();
  EXPECT_LT(std::chrono::steady_clock::now() - started, std::chrono::seconds(5));

  EXPECT_EQ(launcher.SkinTitle(), "あか");
  EXPECT_TRUE(msg().moji() == assets::BuiltinMascot());
  EXPECT_TRUE(msg().srcpic() == assets::BuiltinBanner());
  EXPECT_TRUE(launcher.Bar().Picani() == assets::BuiltinLogoStrip());
  EXPECT_TRUE(launcher.MadeMenuWindow()->pictate() == assets::BuiltinMenuStrip());
  for (const char* part : {"red_moji", "red_banner", "red_anime", "red_menu"})
    EXPECT_NE(said.find(part), std::string::npos) << part;
}

TEST_F(SkinApplyTest, FixedAreasShowTheTopLeftOfALargePictureAndWhiteAroundASmallOne) {
  WriteSkin("red.skin", "あか", "", "red_", kRed);
  ChooseSkinInSettings("red.skin");
  // Whatever the areas held before: another skin's banner.
  launcher.MessageWindow().SetBanner(testing::Solid(223, 45, platform::Rgb(0, 90, 0)));
  platform::Surface big = testing::Solid(400, 300, kBlue.moji);
  big.SetPixel(44, 44, Rgb(9, 9, 9));
  WritePicture("skins/red_moji.bmp", big);
  WritePicture("skins/red_banner.bmp", testing::Solid(100, 20, kBlue.banner));
  WritePicture("skins/red_anime.bmp", testing::Solid(64, 512, kBlue.anime));
  launcher.Start();

  EXPECT_EQ(msg().moji().Width(), 45);
  EXPECT_EQ(msg().moji().Height(), 45);
  EXPECT_EQ(msg().moji().Pixel(44, 44), Rgb(9, 9, 9));
  EXPECT_EQ(msg().srcpic().Width(), 223);
  EXPECT_EQ(msg().srcpic().Pixel(99, 19), kBlue.banner);
  EXPECT_EQ(msg().srcpic().Pixel(150, 30), platform::kWhite);
  // The logo strip takes the size of its picture.
  EXPECT_EQ(launcher.Bar().Picani().Height(), 512);
}

TEST_F(SkinApplyTest, ImagePathsJoinSkinpathAndFieldAsTheyStand) {
  const std::string skins = dir.file("skins");
  struct Case {
    std::string skinpath;
    std::string field;
    std::string path;
  } cases[] = {
      {"", "moji.bmp", skins + "/moji.bmp"},
      {"yozora/", "moji.bmp", skins + "/yozora/moji.bmp"},
      {"yozora\\", "moji.bmp", skins + "/yozora/moji.bmp"},
      {"sub", "moji.bmp", skins + "/submoji.bmp"},
      {"a\\b\\", "c\\d.bmp", skins + "/a/b/c/d.bmp"},
      {"..\\shared\\", "m.bmp", skins + "/../shared/m.bmp"},
      {"/etc/", "m.bmp", skins + "//etc/m.bmp"},
      {"yozora/", "", skins + "/yozora/"},
  };
  for (const Case& c : cases) {
    SkinRecord skin;
    skin.skinpath = c.skinpath;
    // Windows takes '/' and '\\' alike between folders.
    EXPECT_EQ(fake::NativePath(SkinImagePath(launcher.SkinsFolderOf("a.skin"), skin, c.field)),
              fake::NativePath(c.path))
        << c.skinpath << " + " << c.field;
  }
  EXPECT_EQ(SkinFilePath(launcher.SkinsFolderOf("a.skin"), "a.skin"),
            fake::NativePath(skins + "/a.skin"));
}

// Where the pictures are found, by skinpath. A skinpath may climb out of
// the skins folder (pictures are only shown); an absolute one stays
// inside it, as plain concatenation makes it.
TEST_F(SkinApplyTest, SkinpathDecidesWhereThePicturesAreFound) {
  struct Case {
    const char* what;
    std::string skinpath;
    std::string folder;  // where the pictures are written, from App.Path
    bool found;
  } cases[] = {
      {"subfolder", "blue/", "skins/blue/", true},
      {"Windows separators", "blue\\", "skins/blue/", true},
      {"no trailing separator", "blue", "skins/blue", true},
      {"climbing out", "../shared/", "shared/", true},
      {"climbing out the Windows way", "..\\shared\\", "shared/", true},
      {"absolute path", "", "elsewhere/", false},
  };
  for (Case& c : cases) {
    fake::TempDir folder;
    fake::FakePlatform system(folder.path());
    if (c.skinpath.empty()) c.skinpath = folder.file("elsewhere") + "/";
    ASSERT_TRUE(folder.Write("skins/b.skin", SkinText({"あお", c.skinpath, "moji.bmp", "banner.bmp",
                                                       "anime.bmp", "menu.bmp"})));
    const std::string at = c.folder;
    ASSERT_TRUE(folder.MakeFolder(at.substr(0, at.rfind('/') + 1)));
    ASSERT_TRUE(
        platform::SavePicture(testing::Solid(45, 45, kBlue.moji), folder.file(at + "moji.bmp")));
    ASSERT_TRUE(
        platform::SavePicture(testing::Solid(24, 256, kBlue.menu), folder.file(at + "menu.bmp")));
    ASSERT_TRUE(folder.Write("ralo.ini", SkinText({"b.skin"})));
    app::Launcher run(system.platform());
    ::testing::internal::CaptureStderr();
    run.Start();
    ::testing::internal::GetCapturedStderr();
    EXPECT_EQ(run.SkinTitle(), "あお") << c.what;
    EXPECT_EQ(run.MessageWindow().moji().Pixel(20, 20) == kBlue.moji, c.found) << c.what;
    EXPECT_EQ(run.MadeMenuWindow()->pictate().Pixel(10, 100) == kBlue.menu, c.found) << c.what;
  }
}

TEST_F(SkinApplyTest, ChooserApplicationLeavesTheMascotAloneOnTheMessageWindow) {
  WriteSkin("red.skin", "あか", "", "red_", kRed);
  WriteSkin("blue.skin", "あお", "blue/", "", kBlue);
  ChooseSkinInSettings("red.skin");
  launcher.Start();
  launcher.ShowSkinChooser(true);
  auto& list = fake::AsFake(launcher.OpenedSkinChooser()->File1());
  ASSERT_TRUE(list.ClickRow("blue.skin"));

  const int width = msg().Window().Width();
  const bool polling = msg().Timer1().Enabled();
  const int refreshes = fake::AsFake(msg().Picture1View()).refreshCount();
  const std::size_t printed = os.text().mark();
  launcher.ApplySkinFromChooser(launcher.OpenedSkinChooser()->SelectedFile());

  EXPECT_EQ(launcher.CurrentSettings().skinFileName, "blue.skin");
  EXPECT_EQ(launcher.SkinTitle(), "あお");
  EXPECT_EQ(msg().moji().Pixel(20, 20), kBlue.moji);
  EXPECT_EQ(msg().srcpic().Pixel(20, 20), kBlue.banner);
  EXPECT_EQ(launcher.Bar().Picani().Pixel(20, 20), kBlue.anime);
  EXPECT_EQ(launcher.MadeMenuWindow()->pictate().Pixel(20, 20), kBlue.menu);
  // Cleared, with the mascot at the left and nothing printed.
  EXPECT_EQ(msg().Picture1().Pixel(20, 20), kBlue.moji);
  EXPECT_EQ(msg().Picture1().Pixel(0, 0), Rgb(1, 2, 3));
  EXPECT_EQ(msg().Picture1().Pixel(45, 20), platform::kWhite);
  EXPECT_EQ(msg().Picture1().Pixel(200, 40), platform::kWhite);
  EXPECT_TRUE(os.text().TextsOn(msg().Picture1(), printed).empty());
  EXPECT_EQ(msg().Window().Width(), width);
  EXPECT_EQ(msg().Timer1().Enabled(), polling);
  // And shown at once, not only at the window's next paint.
  EXPECT_EQ(fake::AsFake(msg().Picture1View()).refreshCount(), refreshes + 1);
  EXPECT_TRUE(fake::AsFake(msg().Picture1View()).shown() == msg().Picture1());
}

// A skin file whose title is empty reads whole, but applying it does
// nothing, not even storing its name.
TEST_F(SkinApplyTest, ChooserApplicationWithoutATitleDoesNothingAtAll) {
  WriteSkin("red.skin", "あか", "", "red_", kRed);
  WriteSkin("notitle.skin", "", "blue/", "", kBlue);
  ChooseSkinInSettings("red.skin");
  launcher.Start();
  launcher.ShowSkinChooser(false);
  ASSERT_TRUE(fake::AsFake(launcher.OpenedSkinChooser()->File1()).ClickRow("notitle.skin"));
  ASSERT_EQ(launcher.PendingSkin().skinpath, "blue/");
  const platform::Surface before = msg().Picture1();
  const std::size_t loads = os.pictures().loads().size();
  ASSERT_TRUE(fake::AsFake(launcher.OpenedSkinChooser()->cmds()).Click());
  EXPECT_EQ(launcher.CurrentSettings().skinFileName, "red.skin");
  EXPECT_EQ(launcher.SkinTitle(), "あか");
  EXPECT_EQ(msg().moji().Pixel(20, 20), kRed.moji);
  EXPECT_TRUE(msg().Picture1() == before);
  EXPECT_EQ(os.pictures().loads().size(), loads);
}

TEST_F(SkinApplyTest, ChosenSkinIsStoredAndAppliedAtTheNextStart) {
  WriteSkin("red.skin", "あか", "", "red_", kRed);
  WriteSkin("blue.skin", "あお", "blue/", "", kBlue);
  launcher.Start();
  launcher.ShowSkinChooser(true);
  ASSERT_TRUE(fake::AsFake(launcher.OpenedSkinChooser()->File1()).ClickRow("blue.skin"));
  ASSERT_TRUE(fake::AsFake(launcher.OpenedSkinChooser()->cmdok()).Click());
  launcher.Unload();
  EXPECT_EQ(dir.Read("ralo.ini"), SkinText({"blue.skin"}) + "8\r\n#FALSE#\r\n");

  fake::FakePlatform again(dir.path());
  app::Launcher next(again.platform());
  next.Start();
  EXPECT_EQ(next.SkinTitle(), "あお");
  EXPECT_EQ(next.MessageWindow().srcpic().Pixel(20, 20), kBlue.banner);
}

#ifdef MENDLE_SHIPPED_SKINS
// The skins we ship load whole: every picture is the skin's own, none falls
// back to a built-in one.
TEST_F(SkinApplyTest, ShippedSkinsLoadAndApply) {
  std::filesystem::copy(MENDLE_SHIPPED_SKINS, dir.file("skins"),
                        std::filesystem::copy_options::recursive);
  struct Case {
    const char* file;
    const char* title;
    assets::Theme (*theme)();
  } cases[] = {{"sakura.skin", "さくら", assets::SakuraTheme},
               {"yozora.skin", "よぞら", assets::YozoraTheme}};
  for (const Case& c : cases) {
    fake::FakePlatform system(dir.path());
    ASSERT_TRUE(dir.Write("ralo.ini", SkinText({c.file})));
    app::Launcher run(system.platform());
    ::testing::internal::CaptureStderr();
    run.Start();
    const std::string complaints = ::testing::internal::GetCapturedStderr();
    EXPECT_EQ(complaints, "") << c.file;
    EXPECT_EQ(run.SkinTitle(), c.title);
    const assets::Theme theme = c.theme();
    EXPECT_TRUE(run.MessageWindow().moji() == assets::DrawMascot(theme)) << c.file;
    EXPECT_TRUE(run.MessageWindow().srcpic() == assets::DrawBanner(theme)) << c.file;
    EXPECT_TRUE(run.Bar().Picani() == assets::DrawLogoStrip(theme)) << c.file;
    EXPECT_TRUE(run.MadeMenuWindow()->pictate() == assets::DrawMenuStrip(theme)) << c.file;
  }
}
#endif

}  // namespace
}  // namespace storage
