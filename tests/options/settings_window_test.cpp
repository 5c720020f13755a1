// SPDX-License-Identifier: MIT
// The settings and about window "設定＆ラローについて".
#include "options/settings_window.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/launcher.h"
#include "fake/fake_platform.h"
#include "pictures/builtin_pictures.h"
#include "storage/settings_file.h"

namespace options {
namespace {

using storage::ReadSettingsValuesFrom;
using storage::Settings;

std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> lines;
  std::size_t start = 0;
  for (;;) {
    const std::size_t end = text.find("\r\n", start);
    lines.push_back(text.substr(start, end - start));
    if (end == std::string::npos) return lines;
    start = end + 2;
  }
}

class AboutTest : public ::testing::Test {
 protected:
  void StartWith(const std::string& settings) {
    ASSERT_TRUE(dir.Write("ralo.ini", settings));
    launcher.Start();
  }

  // The window, made (hidden) if it does not exist yet.
  SettingsWindow& window() { return launcher.AboutWindow(); }
  fake::FakeWindow& fakeWindow() { return fake::AsFake(window().Window()); }
  fake::FakeComboBox& combo() { return fake::AsFake(window().Combo1()); }
  fake::FakeCheckBox& cache() { return fake::AsFake(window().chkcache()); }
  fake::FakeButton& ok() { return fake::AsFake(window().Command1()); }
  int AboutWindowsMade() {
    int made = 0;
    for (const auto& record : os.windows().createdWindows())
      made += record.options.caption == "設定＆ラローについて";
    return made;
  }

  fake::TempDir dir;
  fake::FakePlatform os{dir.path()};
  app::Launcher launcher{os.platform()};
};

TEST_F(AboutTest, WindowControlsAndTextsAreAsDesigned) {
  launcher.Start();
  fake::FakeWindow& w = fakeWindow();
  EXPECT_EQ(w.caption(), "設定＆ラローについて");
  EXPECT_EQ(w.options().frame, platform::WindowFrame::FixedDialog);
  EXPECT_EQ(w.Width(), 6225);
  EXPECT_EQ(w.Height(), 3900);

  auto& image = fake::AsFake(window().Image1());
  auto& text = fake::AsFake(window().Text1());
  auto& label = fake::AsFake(window().Label1());
  EXPECT_EQ(image.bounds(), (fake::Rect{120, 120, 480, 480}));
  EXPECT_EQ(text.bounds(), (fake::Rect{840, 120, 5415, 2055}));
  EXPECT_EQ(cache().bounds(), (fake::Rect{3000, 2400, 2055, 255}));
  EXPECT_EQ(label.bounds(), (fake::Rect{240, 2520, 2415, 375}));
  EXPECT_EQ(combo().bounds(), (fake::Rect{3000, 2760, 2535, 300}));
  EXPECT_EQ(ok().bounds(), (fake::Rect{120, 3600, 6135, 255}));

  ASSERT_TRUE(image.picture().has_value());
  EXPECT_TRUE(*image.picture() == assets::BuiltinAboutIcon());
  EXPECT_EQ(image.picture()->Width(), 32);
  EXPECT_FALSE(text.border());
  EXPECT_EQ(text.backColor(), fake::FakeWindowSystem::kMenuColor);
  EXPECT_EQ(cache().text(), "画像キャッシュ有効");
  EXPECT_EQ(cache().toolTip(),
            "アイコン画像をキャッシュするかどうかを決めます。trueにするとアイコン表示がはやくなり"
            "ます");
  EXPECT_EQ(label.Text(), "付属機能：本日の運勢");
  EXPECT_EQ(ok().text(), "了解 (&a)");
  const std::vector<fake::FakeComboBox::Row> rows = combo().rows();
  ASSERT_EQ(rows.size(), 5u);
  const std::pair<const char*, int> expected[] = {
      {"とても遅い", 1}, {"ゆっくり", 4}, {"普通", 8}, {"早い", 16}, {"即", 32}};
  for (std::size_t i = 0; i < rows.size(); ++i) {
    EXPECT_EQ(rows[i].text, expected[i].first);
    EXPECT_EQ(rows[i].itemData, expected[i].second);
  }
}

TEST_F(AboutTest, AboutTextHasTenLinesWithTheVersionAndTwoWebPages) {
  launcher.Start();
  const std::string text = fake::AsFake(window().Text1()).Text();
  EXPECT_EQ(text, AboutText());
  const std::vector<std::string> lines = Lines(text);
  ASSERT_EQ(lines.size(), 10u);
  EXPECT_EQ(lines[0], "めんどるラdaze、らろー");
  EXPECT_EQ(lines[1], "バージョン0.02b 1007     ");
  EXPECT_EQ(lines[3], "");
  EXPECT_EQ(lines[7], "");
  int pages = 0;
  for (const std::string& line : lines) {
    EXPECT_FALSE(line.empty() && &line != &lines[3] && &line != &lines[7]);
    pages += line.find(".example.org/") != std::string::npos;
  }
  EXPECT_EQ(pages, 2);
  EXPECT_NE(text.substr(text.size() - 2), "\r\n");
}

// Its widgets are made when it is first opened, not before the bar's first
// picture; what it shows then is what the start-up read put into it.
TEST_F(AboutTest, MadeAtItsFirstOpeningNotAtStartUp) {
  launcher.Start();
  EXPECT_FALSE(launcher.OpenedAboutWindow());
  EXPECT_EQ(AboutWindowsMade(), 0);
  launcher.ShowAboutWindow();
  EXPECT_TRUE(fakeWindow().Visible());
  EXPECT_EQ(AboutWindowsMade(), 1);
}

// What the first opening shows, by "ralo.ini".
TEST_F(AboutTest, FirstOpeningShowsTheSettingsRead) {
  struct Case {
    const char* what;
    std::string file;  // empty: no file
    std::int16_t speed;
    std::string shown;
    bool cache;
  } cases[] = {
      {"no ralo.ini", "", 8, "出現スピード", false},
      {"speed 16, cache on", "\"\"\r\n16\r\n#TRUE#\r\n", 16, "早い", true},
      {"speed 5", "\"\"\r\n5\r\n#FALSE#\r\n", 8, "出現スピード", false},
      {"speed not a number", "\"\"\r\nabc\r\n#TRUE#\r\n", 8, "出現スピード", true},
      {"speed 1", "\"\"\r\n1\r\n", 1, "とても遅い", false},
      {"speed 4", "\"\"\r\n4\r\n", 4, "ゆっくり", false},
      {"speed 8", "\"\"\r\n8\r\n", 8, "普通", false},
      {"speed 32", "\"\"\r\n32\r\n#FALSE#\r\n", 32, "即", false},
      {"only the skin line", "\"a.skin\"\r\n", 8, "出現スピード", false},
  };
  for (const Case& c : cases) {
    fake::TempDir folder;
    fake::FakePlatform system(folder.path());
    if (!c.file.empty()) {
      ASSERT_TRUE(folder.Write("ralo.ini", c.file));
    }
    app::Launcher run(system.platform());
    ::testing::internal::CaptureStderr();
    run.Start();
    ::testing::internal::GetCapturedStderr();
    run.ShowAboutWindow();
    EXPECT_EQ(run.CurrentSettings().appearSpeed, c.speed) << c.what;
    EXPECT_EQ(run.OpenedAboutWindow()->Combo1().Text(), c.shown) << c.what;
    EXPECT_EQ(run.OpenedAboutWindow()->Combo1().ListIndex(), -1) << c.what;
    EXPECT_EQ(run.OpenedAboutWindow()->chkcache().Checked(), c.cache) << c.what;
    EXPECT_TRUE(run.OpenedAboutWindow()->Window().Visible()) << c.what;
  }
}

// ShowSettingsInAbout sets the text only for a speed the list offers; any
// other speed becomes 8 and the text stays as it was.
TEST_F(AboutTest, SettingsIntoTheWindowRepairTheSpeedAndLeaveTheText) {
  launcher.Start();
  launcher.CurrentSettings() = {"", 16, true};
  launcher.ShowSettingsInAbout();
  EXPECT_EQ(combo().Text(), "早い");
  EXPECT_EQ(combo().ListIndex(), -1);
  EXPECT_TRUE(cache().Checked());
  for (std::int16_t odd : std::initializer_list<std::int16_t>{0, 5, -1, 33, 32767}) {
    launcher.CurrentSettings() = {"", odd, false};
    launcher.ShowSettingsInAbout();
    EXPECT_EQ(launcher.CurrentSettings().appearSpeed, 8) << odd;
    EXPECT_EQ(combo().Text(), "早い") << odd;
    EXPECT_FALSE(cache().Checked()) << odd;
  }
  // Without a window the values wait for it: the window made next, hidden,
  // shows them.
  launcher.CloseAboutWindow();
  launcher.CurrentSettings() = {"", 4, false};
  launcher.ShowSettingsInAbout();
  EXPECT_FALSE(launcher.OpenedAboutWindow());
  EXPECT_FALSE(fakeWindow().Visible());
  EXPECT_EQ(combo().Text(), "ゆっくり");
}

// The read alone keeps what the file holds; the window repairs it.
TEST_F(AboutTest, ReadingTheFileLeavesTheRepairToTheWindow) {
  ASSERT_TRUE(dir.Write("ralo.ini", "\"\"\r\n5\r\n#TRUE#\r\n"));
  Settings settings;
  ReadSettingsValuesFrom(dir.file("ralo.ini"), settings);
  EXPECT_EQ(settings.appearSpeed, 5);
  EXPECT_TRUE(settings.imageCacheEnabled);
}

TEST_F(AboutTest, ChoosingARowSetsTheSpeed) {
  launcher.Start();
  launcher.ShowAboutWindow();
  const std::pair<const char*, std::int16_t> rows[] = {
      {"即", 32}, {"とても遅い", 1}, {"早い", 16}, {"ゆっくり", 4}, {"普通", 8}};
  for (const auto& [text, speed] : rows) {
    ASSERT_TRUE(combo().ChooseRow(text));
    EXPECT_EQ(launcher.CurrentSettings().appearSpeed, speed) << text;
  }
}

TEST_F(AboutTest, TypedTextChangesNothing) {
  StartWith("\"\"\r\n16\r\n#FALSE#\r\n");
  launcher.ShowAboutWindow();
  for (const char* typed : {"普通", "即", "32", ""}) {
    ASSERT_TRUE(combo().TypeText(typed));
    EXPECT_EQ(launcher.CurrentSettings().appearSpeed, 16) << typed;
  }
}

TEST_F(AboutTest, CheckBoxSetsTheCache) {
  launcher.Start();
  launcher.ShowAboutWindow();
  ASSERT_TRUE(cache().Click());
  EXPECT_TRUE(launcher.CurrentSettings().imageCacheEnabled);
  ASSERT_TRUE(cache().Click());
  EXPECT_FALSE(launcher.CurrentSettings().imageCacheEnabled);
}

TEST_F(AboutTest, HiddenWindowTakesNoClicks) {
  launcher.Start();
  EXPECT_FALSE(cache().Click());
  EXPECT_FALSE(combo().ChooseRow("即"));
  EXPECT_EQ(launcher.CurrentSettings().appearSpeed, 8);
  EXPECT_FALSE(launcher.CurrentSettings().imageCacheEnabled);
}

// Closing destroys the window; opened again it shows the settings as they
// are then, the ones the user chose in it before too, and they stay.
TEST_F(AboutTest, ReopeningAfterClosingShowsTheSettingsAsTheyAre) {
  enum class Way { Button, CloseBox, Escape };
  for (Way way : {Way::Button, Way::CloseBox, Way::Escape}) {
    SCOPED_TRACE(static_cast<int>(way));
    fake::TempDir folder;
    fake::FakePlatform system(folder.path());
    ASSERT_TRUE(folder.Write("ralo.ini", "\"\"\r\n16\r\n#TRUE#\r\n"));
    app::Launcher run(system.platform());
    run.Start();
    auto close = [&] {
      const int id = fake::AsFake(run.OpenedAboutWindow()->Window()).id();
      if (way == Way::CloseBox)
        ASSERT_TRUE(fake::AsFake(run.OpenedAboutWindow()->Window()).FireCloseRequest());
      else if (way == Way::Escape)
        ASSERT_TRUE(
            fake::AsFake(run.OpenedAboutWindow()->Window()).FireKeyDown(platform::kKeyEscape));
      else
        ASSERT_TRUE(fake::AsFake(run.OpenedAboutWindow()->Command1()).Click());
      EXPECT_FALSE(run.OpenedAboutWindow());
      EXPECT_EQ(system.windows().WindowById(id), nullptr);
    };
    run.ShowAboutWindow();
    // Other keys leave it open.
    for (int key : {platform::kKeyEnter, int{'A'}, platform::kKeyLeft})
      fake::AsFake(run.OpenedAboutWindow()->Window()).FireKeyDown(key);
    ASSERT_TRUE(run.OpenedAboutWindow());
    close();

    run.ShowAboutWindow();
    ASSERT_TRUE(run.OpenedAboutWindow());
    EXPECT_TRUE(run.OpenedAboutWindow()->Window().Visible());
    EXPECT_EQ(run.OpenedAboutWindow()->Combo1().Text(), "早い");
    EXPECT_TRUE(run.OpenedAboutWindow()->chkcache().Checked());
    EXPECT_TRUE(run.CurrentSettings().imageCacheEnabled);
    EXPECT_EQ(run.CurrentSettings().appearSpeed, 16);

    ASSERT_TRUE(fake::AsFake(run.OpenedAboutWindow()->Combo1()).ChooseRow("ゆっくり"));
    ASSERT_TRUE(fake::AsFake(run.OpenedAboutWindow()->chkcache()).Click());
    close();
    run.ShowAboutWindow();
    EXPECT_EQ(run.OpenedAboutWindow()->Combo1().Text(), "ゆっくり");
    EXPECT_FALSE(run.OpenedAboutWindow()->chkcache().Checked());
    run.Unload();
    EXPECT_EQ(folder.Read("ralo.ini"), "\"\"\r\n4\r\n#FALSE#\r\n");
  }
}

TEST_F(AboutTest, OpeningAnOpenWindowShowsTheSameOne) {
  launcher.Start();
  launcher.ShowAboutWindow();
  const SettingsWindow* first = launcher.OpenedAboutWindow();
  fakeWindow().Move(300, 400);
  os.windows().FindWindow("mendle Launch")->TakeFocus();
  launcher.ShowAboutWindow();
  EXPECT_EQ(launcher.OpenedAboutWindow(), first);
  EXPECT_EQ(AboutWindowsMade(), 1);
  EXPECT_TRUE(fakeWindow().focused());
  // Shown where it stands, never moved.
  EXPECT_EQ(fakeWindow().Left(), 300);
  EXPECT_EQ(fakeWindow().Top(), 400);
}

TEST_F(AboutTest, ChosenSpeedAndCacheAreWrittenAtShutdown) {
  launcher.Start();
  launcher.ShowAboutWindow();
  ASSERT_TRUE(combo().ChooseRow("即"));
  ASSERT_TRUE(cache().Click());
  ASSERT_TRUE(ok().Click());
  launcher.Unload();
  EXPECT_EQ(dir.Read("ralo.ini"), "\"\"\r\n32\r\n#TRUE#\r\n");
}

}  // namespace
}  // namespace options
