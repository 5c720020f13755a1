// SPDX-License-Identifier: MIT
// The skin chooser "スキン選択フォーム": its window, list, preview, text box
// and buttons.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "message/message_window.h"
#include "options/skin_chooser.h"
#include "storage/skin_fixture.h"
#include "storage/skins.h"

namespace options {
namespace {

using storage::kSkinFileError;
using storage::testing::kBlue;
using storage::testing::kRed;
using storage::testing::SkinText;

class SkinChooserTest : public storage::testing::SkinFixture {
 protected:
  void SetUp() override {
    WriteSkin("red.skin", "あか", "", "red_", kRed);
    WriteSkin("blue.skin", "あお", "blue/", "", kBlue);
  }

  // Starts and opens the chooser from the drop-down menu.
  const SkinChooser& Open() {
    if (!launcher.BarWindow()) launcher.Start();
    launcher.ShowSkinChooser(true);
    return *launcher.OpenedSkinChooser();
  }
  fake::FakeFileList& list() { return fake::AsFake(launcher.OpenedSkinChooser()->File1()); }
  fake::FakeLabel& title() { return fake::AsFake(launcher.OpenedSkinChooser()->lbltitle()); }
  fake::FakeImageBox& preview() { return fake::AsFake(launcher.OpenedSkinChooser()->imgmoji()); }
  fake::FakeTextBox& text() { return fake::AsFake(launcher.OpenedSkinChooser()->Text1()); }
  fake::FakeButton& button(const std::string& label) {
    fake::FakeButton* found =
        fake::AsFake(launcher.OpenedSkinChooser()->Window()).FindButton(label);
    if (!found) ADD_FAILURE() << "no button " << label;
    return *found;
  }
  int ChooserWindowsMade() {
    int made = 0;
    for (const auto& record : os.windows().createdWindows())
      made += record.options.caption == "スキン選択フォーム";
    return made;
  }
};

TEST_F(SkinChooserTest, WindowAndControlsAreLaidOutAsDesigned) {
  const SkinChooser& chooser = Open();
  auto& window = fake::AsFake(chooser.Window());
  EXPECT_EQ(window.caption(), "スキン選択フォーム");
  EXPECT_EQ(window.options().frame, platform::WindowFrame::ToolWindow);
  EXPECT_FALSE(window.options().taskbarEntry);
  EXPECT_EQ(window.Width(), 4875);
  EXPECT_EQ(window.Height(), 3150);
  EXPECT_TRUE(window.Visible());
  EXPECT_FALSE(window.topmost());

  struct Expected {
    fake::FakeControl* control;
    fake::Rect bounds;
  } layout[] = {
      {&list(), {120, 120, 1935, 2250}},
      {&preview(), {2160, 120, 855, 855}},
      {&title(), {3120, 120, 1695, 735}},
      {&text(), {2160, 1080, 2535, 1215}},
      {&button("ＥＸＩＴ"), {120, 2640, 1335, 375}},
      {&button("更新する"), {2280, 2640, 1335, 375}},
      {&button("ＯＫ"), {3600, 2640, 1335, 375}},
  };
  for (const Expected& e : layout) EXPECT_EQ(e.control->bounds(), e.bounds);
}

TEST_F(SkinChooserTest, FreshChooserListsTheSkinsAndShowsAPrompt) {
  ASSERT_TRUE(dir.Write("skins/notes.txt", "not a skin"));
  ASSERT_TRUE(dir.Write("skins/UPPER.SKIN", SkinText({"x"})));
  Open();
  EXPECT_EQ(list().folders(), std::vector<std::string>{dir.file("skins")});
  EXPECT_EQ(list().pattern(), "*.skin");
  EXPECT_EQ(list().names(), (std::vector<std::string>{"blue.skin", "red.skin", "UPPER.SKIN"}));
  EXPECT_EQ(list().ListIndex(), -1);
  EXPECT_FALSE(preview().picture().has_value());
  EXPECT_EQ(title().Text(), kChooserPrompt);
  EXPECT_EQ(text().Text(), "");
}

TEST_F(SkinChooserTest, MissingOrEmptySkinsFolderSaysSo) {
  ASSERT_TRUE(dir.Remove("skins"));
  Open();
  EXPECT_EQ(list().Count(), 0);
  EXPECT_EQ(title().Text(), kNoSkinsFolder);
  ASSERT_TRUE(button("ＯＫ").Click());  // the record read last is still applied

  ASSERT_TRUE(dir.MakeFolder("skins"));
  Open();
  EXPECT_EQ(title().Text(), kNoSkinFiles);
}

TEST_F(SkinChooserTest, ClickShowsTheSkinsTitleMascotAndFields) {
  Open();
  ASSERT_TRUE(list().ClickRow("blue.skin"));
  EXPECT_EQ(title().Text(), "あお");
  ASSERT_TRUE(preview().picture().has_value());
  EXPECT_EQ(preview().picture()->Width(), 45);
  EXPECT_EQ(preview().picture()->Pixel(20, 20), kBlue.moji);
  EXPECT_EQ(text().Text(),
            "title     あお\r\n"
            "skinpath  blue/\r\n"
            "moji      moji.bmp\r\n"
            "banner    banner.bmp\r\n"
            "anime     anime.bmp\r\n"
            "menu      menu.bmp\r\n"
            "          \r\n");
  EXPECT_EQ(launcher.PendingSkin().skinpath, "blue/");
  // Only reading: nothing is applied or stored by a click.
  EXPECT_EQ(launcher.SkinTitle(), "");
  EXPECT_EQ(launcher.CurrentSettings().skinFileName, "");
}

TEST_F(SkinChooserTest, SkinInfoPadsEveryKeyToTenCharacters) {
  const std::string text = SkinInfoText({"", "", "", "", "", ""});
  EXPECT_EQ(text,
            "title     \r\nskinpath  \r\nmoji      \r\nbanner    \r\nanime     \r\n"
            "menu      \r\n          \r\n");
  EXPECT_EQ(text.substr(text.size() - 12), std::string(10, ' ') + "\r\n");
}

// A broken file or a mascot that cannot be loaded shows the error text and
// clears the preview; the text box keeps the last good skin's fields and
// pendingSkin holds what the broken file gave.
TEST_F(SkinChooserTest, BrokenSkinShowsTheErrorText) {
  struct Case {
    const char* what;
    std::string bytes;
    std::string title;  // pendingSkin's title afterwards
  } cases[] = {
      {"three values", SkinText({"みっつ", "", "red_moji.bmp"}), "みっつ"},
      {"empty file", "", "あお"},
      {"missing mascot", SkinText({"なし", "", "none.bmp", "b", "a", "m"}), "なし"},
      {"mascot not a picture", SkinText({"ちがう", "", "red.skin", "b", "a", "m"}), "ちがう"},
      {"mascot outside, absolute",
       SkinText({"そと", dir.file("skins") + "/", "red_moji.bmp", "b", "a", "m"}), "そと"},
      {"binary", std::string("\x89PNG\r\n\x1a\n\0\0", 10), "臼NG"},  // read as code page 932
  };
  for (const Case& c : cases) {
    ASSERT_TRUE(dir.Write("skins/broken.skin", c.bytes));
    Open();
    ASSERT_TRUE(list().ClickRow("blue.skin"));
    const std::string good = text().Text();
    ASSERT_TRUE(list().ClickRow("broken.skin")) << c.what;
    EXPECT_EQ(title().Text(), kSkinFileError) << c.what;
    EXPECT_FALSE(preview().picture().has_value()) << c.what;
    EXPECT_EQ(text().Text(), good) << c.what;
    EXPECT_EQ(launcher.PendingSkin().title, c.title) << c.what;
    ASSERT_TRUE(button("ＥＸＩＴ").Click());
  }
}

// After a failed click the buttons still apply pendingSkin when it has a
// title: a mix of the broken file's values and those read before.
TEST_F(SkinChooserTest, ApplyingAfterAFailedClickUsesTheMixedRecord) {
  ASSERT_TRUE(dir.Write("skins/short.skin", SkinText({"みじかい", "", "red_moji.bmp"})));
  Open();
  ASSERT_TRUE(list().ClickRow("blue.skin"));
  ASSERT_TRUE(list().ClickRow("short.skin"));
  EXPECT_EQ(title().Text(), kSkinFileError);
  ASSERT_TRUE(button("更新する").Click());
  EXPECT_EQ(launcher.SkinTitle(), "みじかい");
  EXPECT_EQ(launcher.CurrentSettings().skinFileName, "short.skin");
  // moji from the short file, with the empty skinpath; the banner is still
  // blue's name, looked up without blue's folder.
  EXPECT_EQ(launcher.MessageWindow().moji().Pixel(20, 20), kRed.moji);
  EXPECT_EQ(launcher.PendingSkin().banner, "banner.bmp");
  EXPECT_EQ(LoadsOf("skins/banner.bmp"), 1);
  EXPECT_TRUE(launcher.OpenedSkinChooser());  // 更新する keeps the window open
}

// An empty name would drop the skin at the next start: the one in use stays.
TEST_F(SkinChooserTest, OkWithoutAClickReappliesTheLastRecordAndKeepsTheSkin) {
  ChooseSkinInSettings("red.skin");
  launcher.Start();
  ASSERT_EQ(launcher.SkinTitle(), "あか");
  Open();
  ASSERT_TRUE(button("ＯＫ").Click());
  EXPECT_FALSE(launcher.OpenedSkinChooser());
  EXPECT_EQ(launcher.CurrentSettings().skinFileName, "red.skin");
  EXPECT_EQ(launcher.SkinTitle(), "あか");
  EXPECT_EQ(LoadsOf("skins/red_banner.bmp"), 2);
  // The message window: the mascot alone.
  EXPECT_EQ(launcher.MessageWindow().Picture1().Pixel(20, 20), kRed.moji);
  EXPECT_EQ(launcher.MessageWindow().Picture1().Pixel(100, 20), platform::kWhite);
  launcher.Unload();
  EXPECT_EQ(dir.Read("ralo.ini"), "\"red.skin\"\r\n8\r\n#FALSE#\r\n");
}

// A copy whose own folder cannot be written keeps its settings, and the
// user's own skins, in the user's folder: the chooser lists those first,
// then the shipped ones, a name in both once (the user's copy), and either
// kind applies and comes back at the next start.
TEST_F(SkinChooserTest, ListsTheUsersSkinsThenTheShippedOnes) {
  const std::string user = dir.file("home/mendle-launch");
  constexpr storage::testing::SkinColors kGreen = {
      platform::Rgb(40, 200, 40), platform::Rgb(50, 210, 50), platform::Rgb(60, 220, 60),
      platform::Rgb(70, 230, 70)};
  WriteSkin("blue.skin", "じぶんのあお", "", "own_", kGreen, "home/mendle-launch/skins/");
  WriteSkin("mine.skin", "じぶん", "mine/", "", kGreen, "home/mendle-launch/skins/");
  // The program's folder is read-only; the user's is not.
  const platform::FileSeam readOnly{
      [&](platform::FileStep, const std::string& path) -> std::optional<std::string> {
        if (path.starts_with(user + platform::kPathSeparator)) return std::nullopt;
        return std::string("Read-only file system");
      }};
  os.process().userSettingsFolder = user;
  launcher.SetFileSeam(&readOnly);
  ASSERT_TRUE(launcher.Start());
  ASSERT_EQ(launcher.AppPath(), user);

  Open();
  EXPECT_EQ(list().names(), (std::vector<std::string>{"blue.skin", "mine.skin", "red.skin"}));
  EXPECT_EQ(title().Text(), kChooserPrompt);
  ASSERT_TRUE(list().ClickRow("blue.skin"));
  EXPECT_EQ(title().Text(), "じぶんのあお");
  EXPECT_EQ(preview().picture()->Pixel(20, 20), kGreen.moji);

  ASSERT_TRUE(list().ClickRow("red.skin"));
  EXPECT_EQ(title().Text(), "あか");
  ASSERT_TRUE(button("ＯＫ").Click());
  EXPECT_EQ(launcher.CurrentSettings().skinFileName, "red.skin");
  EXPECT_EQ(launcher.SkinTitle(), "あか");
  EXPECT_EQ(launcher.MessageWindow().Picture1().Pixel(20, 20), kRed.moji);

  Open();
  ASSERT_TRUE(list().DoubleClickRow("mine.skin"));
  EXPECT_EQ(launcher.SkinTitle(), "じぶん");
  EXPECT_EQ(launcher.MessageWindow().Picture1().Pixel(20, 20), kGreen.moji);
  ASSERT_TRUE(list().ClickRow("red.skin"));
  ASSERT_TRUE(button("ＯＫ").Click());
  launcher.Unload();

  // The shipped skin chosen in the user's folder loads at the next start.
  fake::FakePlatform nextOs{dir.path()};
  nextOs.process().userSettingsFolder = user;
  app::Launcher next{nextOs.platform()};
  next.SetFileSeam(&readOnly);
  ASSERT_TRUE(next.Start());
  EXPECT_EQ(next.SkinTitle(), "あか");
}

TEST_F(SkinChooserTest, DoubleClickReadsTwiceAndApplies) {
  Open();
  ASSERT_TRUE(list().DoubleClickRow("blue.skin"));
  // Two previews from the two reads, then the apply's own load.
  EXPECT_EQ(LoadsOf("skins/blue/moji.bmp"), 3);
  EXPECT_EQ(LoadsOf("skins/blue/banner.bmp"), 1);
  EXPECT_EQ(title().Text(), "あお");
  ASSERT_TRUE(preview().picture().has_value());
  EXPECT_EQ(preview().picture()->Pixel(20, 20), kBlue.moji);
  EXPECT_EQ(text().Text().substr(0, 16), "title     あお");
  EXPECT_EQ(launcher.SkinTitle(), "あお");
  EXPECT_EQ(launcher.CurrentSettings().skinFileName, "blue.skin");
  EXPECT_TRUE(launcher.OpenedSkinChooser());  // a double click keeps the window open
}

TEST_F(SkinChooserTest, ExitAndTheCloseBoxCloseWithoutApplying) {
  for (bool closeBox : {false, true}) {
    Open();
    ASSERT_TRUE(list().ClickRow("blue.skin"));
    const int id = fake::AsFake(launcher.OpenedSkinChooser()->Window()).id();
    if (closeBox)
      ASSERT_TRUE(fake::AsFake(launcher.OpenedSkinChooser()->Window()).FireCloseRequest());
    else
      ASSERT_TRUE(button("ＥＸＩＴ").Click());
    EXPECT_FALSE(launcher.OpenedSkinChooser());
    EXPECT_EQ(os.windows().WindowById(id), nullptr);
    EXPECT_EQ(launcher.SkinTitle(), "");
    EXPECT_EQ(launcher.CurrentSettings().skinFileName, "");
    // pendingSkin outlives the window.
    EXPECT_EQ(launcher.PendingSkin().title, "あお");
  }
}

TEST_F(SkinChooserTest, ReopeningRebuildsTheWindowFromTheFolderAsItIsNow) {
  Open();
  ASSERT_TRUE(list().ClickRow("blue.skin"));
  ASSERT_TRUE(button("ＥＸＩＴ").Click());
  WriteSkin("green.skin", "みどり", "", "green_", kBlue);
  Open();
  EXPECT_EQ(ChooserWindowsMade(), 2);
  EXPECT_EQ(list().Count(), 3);
  EXPECT_EQ(list().ListIndex(), -1);
  EXPECT_FALSE(preview().picture().has_value());
  EXPECT_EQ(title().Text(), kChooserPrompt);
  EXPECT_EQ(text().Text(), "");
}

TEST_F(SkinChooserTest, MenuPlacesItBelowTheBarAtTheMenusRightEdge) {
  const SkinChooser& chooser = Open();
  EXPECT_EQ(chooser.Window().Left(), 3135);
  EXPECT_EQ(chooser.Window().Top(), 480);
  // The user moves it; the context menus show it where it stands, the
  // drop-down menu brings it back. The window is never made twice.
  fake::AsFake(chooser.Window()).Move(6000, 3000);
  launcher.ShowSkinChooser(false);
  EXPECT_EQ(chooser.Window().Left(), 6000);
  EXPECT_EQ(chooser.Window().Top(), 3000);
  launcher.ShowSkinChooser(true);
  EXPECT_EQ(chooser.Window().Left(), 3135);
  EXPECT_EQ(chooser.Window().Top(), 480);
  EXPECT_EQ(ChooserWindowsMade(), 1);
  EXPECT_EQ(launcher.OpenedSkinChooser(), &chooser);
}

TEST_F(SkinChooserTest, ContextMenuOpensANewChooserAtTheScreensCentre) {
  launcher.Start();
  launcher.ShowSkinChooser(false);
  const platform::Window& window = launcher.OpenedSkinChooser()->Window();
  EXPECT_TRUE(window.Visible());
  EXPECT_EQ(window.Left(), (1024 * 15 - 4875) / 2);
  EXPECT_EQ(window.Top(), (768 * 15 - 3150) / 2);
}

// Opening the chooser shows it on top and gives it the focus, also when it
// is open already behind another window.
TEST_F(SkinChooserTest, ShowingAnOpenChooserRaisesIt) {
  Open();
  auto& window = fake::AsFake(launcher.OpenedSkinChooser()->Window());
  EXPECT_TRUE(window.focused());
  window.system().FindWindow("mendle Launch")->TakeFocus();
  EXPECT_FALSE(window.focused());
  launcher.ShowSkinChooser(false);
  EXPECT_TRUE(window.focused());
  EXPECT_EQ(ChooserWindowsMade(), 1);
}

}  // namespace
}  // namespace options
