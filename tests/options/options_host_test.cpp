// SPDX-License-Identifier: MIT
// The skin chooser and the settings window on the test backend with a
// stand-in host: what each asks of the rest of the launcher.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "fake/fake_platform.h"
#include "options/options_host.h"
#include "options/settings_window.h"
#include "options/skin_chooser.h"
#include "storage/skin_fixture.h"

namespace options {
namespace {

// Puts the two option windows on a host that only holds data, so a test can read what a window
// changed or asked for. Settings and the pending skin are edited in place through the references
// the host returns, while applying and closing are requests that it merely records. A window
// therefore stays alive after asking to be closed and can ask again. The host is declared before
// the window that uses it, and so outlives it.
class FakeOptionsHost : public OptionsHost {
 public:
  explicit FakeOptionsHost(std::string skins) : skins_(std::move(skins)) {}
  storage::Settings& CurrentSettings() override { return settings; }
  std::vector<std::string> SkinFolders() const override { return {skins_}; }
  std::string SkinsFolderOf(const std::string&) const override { return skins_; }
  storage::SkinRecord& PendingSkin() override { return pending; }
  void ApplySkinFromChooser(const std::string& fileName) override { applied.push_back(fileName); }
  void CloseSkinChooser() override { ++chooserCloses; }
  void CloseAboutWindow() override { ++aboutCloses; }

  storage::Settings settings{"", 8, false};
  storage::SkinRecord pending;
  std::vector<std::string> applied;
  int chooserCloses = 0;
  int aboutCloses = 0;

 private:
  std::string skins_;
};

TEST(OptionsHost, TheSettingsWindowEditsTheHostsSettingsAndAsksToBeClosed) {
  fake::TempDir dir;
  fake::FakePlatform os(dir.path());
  FakeOptionsHost host(dir.file("skins"));
  SettingsWindow window(os.platform(), host);
  window.ShowSettings(SettingsShownInAbout(host.settings));
  EXPECT_EQ(window.Combo1().Text(), "普通");
  window.Open();

  ASSERT_TRUE(fake::AsFake(window.Combo1()).ChooseRow("即"));
  EXPECT_EQ(host.settings.appearSpeed, 32);
  ASSERT_TRUE(fake::AsFake(window.chkcache()).Click());
  EXPECT_TRUE(host.settings.imageCacheEnabled);

  ASSERT_TRUE(fake::AsFake(window.Command1()).Click());
  EXPECT_EQ(host.aboutCloses, 1);
  ASSERT_TRUE(fake::AsFake(window.Window()).FireCloseRequest());
  EXPECT_EQ(host.aboutCloses, 2);
}

TEST(OptionsHost, SettingsShownRepairAnUnofferedSpeed) {
  storage::Settings settings{"", 5, true};
  const AboutSettingsShown shown = SettingsShownInAbout(settings);
  // No text means the combo box is to be left alone. The call also changes the settings passed to
  // it, from 5 to 8.
  EXPECT_FALSE(shown.comboText.has_value());
  EXPECT_TRUE(shown.cacheChecked);
  EXPECT_EQ(settings.appearSpeed, 8);
}

TEST(OptionsHost, TheChooserReadsIntoThePendingSkinAndAppliesTheSelectedFile) {
  fake::TempDir dir;
  ASSERT_TRUE(
      dir.Write("skins/blue.skin",
                storage::testing::SkinText({"あお", "", "moji.bmp", "b.bmp", "a.bmp", "m.bmp"})));
  ASSERT_TRUE(platform::SavePicture(platform::Surface(45, 45, platform::Rgb(1, 2, 3)),
                                    dir.file("skins/moji.bmp")));
  fake::FakePlatform os(dir.path());
  FakeOptionsHost host(dir.file("skins"));
  SkinChooser chooser(os.platform(), host);
  EXPECT_EQ(chooser.SelectedFile(), "");
  chooser.Open();

  ASSERT_TRUE(fake::AsFake(chooser.File1()).ClickRow("blue.skin"));
  EXPECT_EQ(host.pending.title, "あお");
  EXPECT_EQ(chooser.SelectedFile(), "blue.skin");
  EXPECT_TRUE(host.applied.empty());

  ASSERT_TRUE(fake::AsFake(chooser.cmds()).Click());
  EXPECT_EQ(host.applied, (std::vector<std::string>{"blue.skin"}));
  EXPECT_EQ(host.chooserCloses, 0);
  ASSERT_TRUE(fake::AsFake(chooser.cmdok()).Click());
  EXPECT_EQ(host.applied.size(), 2u);
  EXPECT_EQ(host.chooserCloses, 1);
}

TEST(OptionsHost, OpenAtMovesTheChooserOpenLeavesItWhereItStands) {
  fake::TempDir dir;
  fake::FakePlatform os(dir.path());
  FakeOptionsHost host(dir.file("skins"));
  SkinChooser chooser(os.platform(), host);
  chooser.OpenAt(3135, 480);
  EXPECT_EQ(chooser.Window().Left(), 3135);
  EXPECT_EQ(chooser.Window().Top(), 480);
  fake::AsFake(chooser.Window()).Move(100, 200);
  chooser.Open();
  EXPECT_EQ(chooser.Window().Left(), 100);
  EXPECT_TRUE(chooser.Window().Visible());
}

}  // namespace
}  // namespace options
