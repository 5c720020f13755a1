// SPDX-License-Identifier: MIT
// The message window: its load, the hints, the expansion, the collapse
// poll's regions, the drag and the context menu.

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "autohide/running_launcher.h"
#include "bar/slot_table.h"
#include "fake/temp_dir.h"
#include "message/message_ops.h"
#include "message/message_window.h"
#include "pictures/builtin_pictures.h"
#include "platform/files.h"

namespace message {
namespace {

using autohide::testing::RunningLauncher;
using fake::NativePath;

struct Pass {
  std::string text;
  int x, y;
  platform::Color color;
  bool operator==(const Pass&) const = default;
};

std::vector<Pass> Outlined(const std::string& text) {
  return {{text, 25, 16, platform::kBlack},
          {text, 25, 14, platform::kBlack},
          {text, 26, 15, platform::kBlack},
          {text, 24, 15, platform::kBlack},
          {text, 25, 15, platform::kWhite}};
}

std::vector<Pass> PassesOn(RunningLauncher& l, std::size_t mark) {
  std::vector<Pass> found;
  for (const auto& call : l.os.text().PrintsOn(l.app.MessageWindow().Picture1(), mark)) {
    found.push_back({call.text, static_cast<int>(call.x), static_cast<int>(call.y), call.color});
  }
  return found;
}

TEST(MessageWindow, LoadsUnderTheBarAtTheScreensCentreWithTheBannerAndTheTitle) {
  fake::TempDir dir;
  fake::FakePlatform os(dir.path());
  app::Launcher app(os.platform());
  app.Start();
  fake::FakeWindow& w = fake::AsFake(app.MessageWindow().Window());
  EXPECT_EQ(w.Left(), 1024 * 15 / 2);
  EXPECT_EQ(w.Top(), 480);
  EXPECT_EQ(w.Width(), 3345);
  EXPECT_EQ(w.Height(), 675);
  EXPECT_TRUE(w.Visible());
  EXPECT_TRUE(w.topmost());
  EXPECT_TRUE(w.options().taskbarEntry);
  EXPECT_EQ(w.caption(), "mendle Launch");
  EXPECT_EQ(w.focusRequests(), 0);

  std::vector<Pass> passes;
  for (const auto& call : os.text().PrintsOn(app.MessageWindow().Picture1())) {
    passes.push_back({call.text, static_cast<int>(call.x), static_cast<int>(call.y), call.color});
  }
  EXPECT_EQ(passes, Outlined("めんどるラdaze、らろー"));
  // Away from the text the window shows the built-in banner as drawn.
  const platform::Surface banner = assets::BuiltinBanner();
  const platform::Surface& shown = fake::AsFake(app.MessageWindow().Picture1View()).shown();
  for (int y : {0, 5, 40, 44}) {
    for (int x : {0, 10, 210, 222})
      EXPECT_EQ(shown.Pixel(x, y), banner.Pixel(x, y)) << x << "," << y;
  }
  EXPECT_EQ(app.MessageWindow().moji(), assets::BuiltinMascot());
  EXPECT_EQ(app.MessageWindow().number(), assets::BuiltinNumber());
  EXPECT_FALSE(app.MessageWindow().Timer1().Enabled());
}

TEST(MessageWindow, NamesTheFileOfTheSlotUnderThePointer) {
  RunningLauncher l;
  struct Case {
    std::string path;
    std::string hint;
  };
  const std::vector<Case> cases = {
      {"", "登録されていない"},
      {"/usr/local/bin/edit", "「\u2068edit\u2069」 をオープンする "},
      {"edit.sh", "「\u2068edit.sh\u2069」 をオープンする "},
      {"/home/me/Documents/", "「\u2068\u2069」 をオープンする "},
      {"/home/me/日本語のメモ.txt", "「\u2068日本語のメモ.txt\u2069」 をオープンする "},
      // A name of the other direction turns only itself.
      {"/home/me/مرحبا.txt", "「\u2068مرحبا.txt\u2069」 をオープンする "},
  };
  for (const Case& c : cases) {
    const std::size_t mark = l.os.text().mark();
    const int refreshes = l.Picture1View().refreshCount();
    l.app.MessageWindow().ShowOpenHint(c.path);
    EXPECT_EQ(PassesOn(l, mark), Outlined(c.hint)) << c.path;
    EXPECT_EQ(l.Picture1View().refreshCount(), refreshes + 1);
  }
  // The hint of the current group's slot.
  l.app.Bar().Slots().At(2, 4) = "/opt/three";
  l.app.Bar().SetCurrentGroup(2);
  const std::size_t mark = l.os.text().mark();
  l.app.MessageWindow().ShowOpenHint(l.app.Bar().SlotPath(4));
  EXPECT_EQ(PassesOn(l, mark), Outlined("「\u2068three\u2069」 をオープンする "));
}

TEST(MessageWindow, AHintAlreadyShownOverAnUnchangedPictureIsNotDrawnAgain) {
  RunningLauncher l;
  std::string path = "/usr/local/bin/edit";
  platform::Surface& picture = l.Picture1View().surface();
  l.app.MessageWindow().ShowOpenHint(path);
  const platform::Surface drawn = picture;
  const double x = picture.CurrentX();
  const double y = picture.CurrentY();

  struct Case {
    const char* what;
    std::function<void()> before;
    bool drawsAgain;
  };
  const std::vector<Case> cases = {
      {"the same hint again", [] {}, false},
      {"after the text cursor moved", [&] { picture.SetCurrentX(3); }, false},
      {"after something drew on the window", [&] { picture.SetPixel(100, 30, platform::kBlack); },
       true},
      {"after a new banner",
       [&] {
         platform::Surface banner = l.app.MessageWindow().srcpic();
         banner.SetPixel(5, 5, platform::Rgb(1, 2, 3));
         l.app.MessageWindow().SetBanner(banner);
       },
       true},
      {"for another slot's file", [&] { path = "/usr/bin/other"; }, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    l.app.MessageWindow().ShowOpenHint(path);  // drawn, as the case before may have changed it
    c.before();
    const std::size_t mark = l.os.text().mark();
    const int refreshes = l.Picture1View().refreshCount();
    l.app.MessageWindow().ShowOpenHint(path);
    EXPECT_EQ(PassesOn(l, mark).empty(), !c.drawsAgain);
    EXPECT_EQ(l.Picture1View().refreshCount(), refreshes + 1);
    // Drawn or not, the window and its text cursor end the same.
    const platform::Surface got = picture;
    picture.SetPixel(0, 0, platform::Rgb(9, 9, 9));  // so the next one draws
    l.app.MessageWindow().ShowOpenHint(path);
    EXPECT_TRUE(got == picture);
    if (!c.drawsAgain) {
      EXPECT_TRUE(drawn == picture);
    }
    EXPECT_EQ(picture.CurrentX(), x);
    EXPECT_EQ(picture.CurrentY(), y);
    EXPECT_EQ(picture.ForeColor(), platform::kWhite);
  }
}

TEST(MessageWindow, FileNamePartIsTheTextAfterTheLastSeparator) {
  EXPECT_EQ(FileNamePart(NativePath("/a/b/c")), "c");
  EXPECT_EQ(FileNamePart("c"), "c");
  EXPECT_EQ(FileNamePart(NativePath("/a/b/")), "");
  EXPECT_EQ(FileNamePart(""), "");
  // A Windows path read from a shared file splits at its own separator.
  EXPECT_EQ(FileNamePart("C:\\Tools\\edit.exe"), "edit.exe");
  EXPECT_EQ(FileNamePart("C:\\Tools/sub\\x.bat"), "x.bat");
  EXPECT_EQ(FileNamePart("/home/u/a\\b/c"), "c");
}

TEST(MessageWindow, ExpandingAnExpandedWindowDoesNothing) {
  RunningLauncher l;
  const int refreshes = l.Picture1View().refreshCount();
  const std::size_t mark = l.os.text().mark();
  l.app.MessageWindow().ExpandMessage();
  EXPECT_FALSE(l.Timer1().Enabled());
  EXPECT_EQ(l.Picture1View().refreshCount(), refreshes);
  EXPECT_TRUE(PassesOn(l, mark).empty());
}

TEST(MessageWindow, ExpandingACollapsedWindowRestoresItAndStartsThePoll) {
  RunningLauncher l;
  l.MoveTo(600, 40);  // over it: the poll starts
  l.MoveTo(600, 400);
  l.Run(1);
  ASSERT_EQ(l.Msg().Width(), 675);
  const std::size_t mark = l.os.text().mark();
  l.app.MessageWindow().ExpandMessage();
  EXPECT_EQ(l.Msg().Width(), 3345);
  EXPECT_TRUE(l.Timer1().Enabled());
  // The banner reaches the screen, the title follows on the surface.
  EXPECT_EQ(l.Picture1View().shown().Pixel(200, 5), l.app.MessageWindow().srcpic().Pixel(200, 5));
  EXPECT_EQ(PassesOn(l, mark), Outlined("めんどるラdaze、らろー"));
}

TEST(MessageWindow, StaysExpandedAfterStartUpUntilThePointerHasPassedOverIt) {
  RunningLauncher l;
  l.Run(2000);
  EXPECT_EQ(l.Msg().Width(), 3345);
  // Over it (it rides at the top edge now), then away: it collapses to the
  // mascot within a millisecond.
  l.MoveTo(600, 20);
  EXPECT_TRUE(l.Timer1().Enabled());
  l.Run(5);
  EXPECT_EQ(l.Msg().Width(), 3345);
  l.MoveTo(600, 300);
  l.Run(1);
  EXPECT_EQ(l.Msg().Width(), 675);
  EXPECT_EQ(l.Msg().Height(), 675);
  EXPECT_FALSE(l.Timer1().Enabled());
  const platform::Surface& shown = l.Picture1View().shown();
  for (int y = 0; y < 45; y += 11) {
    for (int x = 0; x < 45; x += 11) {
      EXPECT_EQ(shown.Pixel(x, y), l.app.MessageWindow().moji().Pixel(x, y)) << x << "," << y;
    }
  }
}

TEST(MessageWindow, PointerMoveRepaintsTheTitleOverAHint) {
  RunningLauncher l;
  l.app.MessageWindow().ShowOpenHint("");  // an empty slot's hint
  const std::size_t mark = l.os.text().mark();
  const int refreshes = l.Picture1View().refreshCount();
  l.MoveTo(600, 40);
  EXPECT_EQ(PassesOn(l, mark), Outlined("めんどるラdaze、らろー"));
  EXPECT_EQ(l.Picture1View().refreshCount(), refreshes + 1);
  EXPECT_TRUE(l.Timer1().Enabled());
}

TEST(MessageWindow, SelectThreeModeIgnoresMovesAndCollapsesToTheNumberPicture) {
  RunningLauncher l;
  l.MoveTo(600, 40);
  l.app.SetSelectThreeMode(true);
  const std::size_t mark = l.os.text().mark();
  l.MoveTo(610, 40);
  EXPECT_TRUE(PassesOn(l, mark).empty());
  // W no longer keeps it: the window goes at once, although the pointer
  // is on it.
  l.Run(1);
  EXPECT_EQ(l.Msg().Width(), 2025);
  EXPECT_FALSE(l.Timer1().Enabled());
  const platform::Surface& surface = l.app.MessageWindow().Picture1();
  EXPECT_EQ(surface.Pixel(100, 20), l.app.MessageWindow().number().Pixel(100, 20));
  EXPECT_EQ(surface.Pixel(134, 44), l.app.MessageWindow().number().Pixel(134, 44));
}

// The regions of the collapse poll, for a window at 500..723 x 100..145 px,
// the bar down and 960 px wide, the menu open.
CollapseInputs Regions(int x, int y, bool menuOpen = true) {
  CollapseInputs in;
  in.pointer = {x, y};
  in.msgLeft = 500 * 15;
  in.msgTop = 100 * 15;
  in.msgWidth = 3345;
  in.msgHeight = 675;
  in.barTop = 0;
  in.barHeight = 480;
  in.barWidth = 960 * 15;
  in.menuVisible = menuOpen;
  in.menuTop = 480;
  in.menuHeight = 3840;
  in.menuWidth = 3135;
  return in;
}

TEST(CollapseRegions, WindowIncludesTheColumnJustRightAndTheRowJustBelow) {
  EXPECT_TRUE(OnMessageWindow(Regions(500, 100)));
  EXPECT_TRUE(OnMessageWindow(Regions(723, 145)));
  EXPECT_FALSE(OnMessageWindow(Regions(724, 120)));
  EXPECT_FALSE(OnMessageWindow(Regions(600, 146)));
  EXPECT_FALSE(OnMessageWindow(Regions(499, 120)));
  EXPECT_FALSE(OnMessageWindow(Regions(600, 99)));
  // Collapsed it is 45 px wide.
  CollapseInputs small = Regions(545, 120);
  small.msgWidth = 675;
  EXPECT_TRUE(OnMessageWindow(small));
  small.pointer.x = 546;
  EXPECT_FALSE(OnMessageWindow(small));
}

TEST(CollapseRegions, BarColumnsHaveNoLowerBoundsAndIncludeTheBottomRow) {
  EXPECT_TRUE(OverBarColumns(Regions(960, 32)));
  EXPECT_TRUE(OverBarColumns(Regions(-5, -5)));
  EXPECT_FALSE(OverBarColumns(Regions(961, 10)));
  EXPECT_FALSE(OverBarColumns(Regions(300, 33)));
  CollapseInputs up = Regions(300, 0);
  up.barTop = -480;
  EXPECT_TRUE(OverBarColumns(up));  // bottom edge at 0, included
  up.pointer.y = 1;
  EXPECT_FALSE(OverBarColumns(up));
}

TEST(CollapseRegions, MenuColumnsCountOnlyWhileTheMenuIsVisible) {
  EXPECT_TRUE(OverMenuColumns(Regions(209, 288)));
  EXPECT_FALSE(OverMenuColumns(Regions(210, 100)));
  EXPECT_FALSE(OverMenuColumns(Regions(100, 289)));
  EXPECT_FALSE(OverMenuColumns(Regions(100, 200, false)));
}

TEST(CollapseRegions, WhatKeepsTheWindowInEachMode) {
  struct Case {
    CollapseInputs in;
    bool normal;
    bool selectThree;
  };
  const std::vector<Case> cases = {
      {Regions(600, 120), true, false},         // W
      {Regions(900, 20), true, true},           // R
      {Regions(100, 250), true, true},          // N
      {Regions(100, 250, false), false, false}  // nothing
  };
  for (const Case& c : cases) {
    CollapseInputs in = c.in;
    EXPECT_EQ(StaysExpanded(in), c.normal) << in.pointer.x << "," << in.pointer.y;
    in.selectThreeMode = true;
    EXPECT_EQ(StaysExpanded(in), c.selectThree) << in.pointer.x << "," << in.pointer.y;
  }
}

TEST(MessageWindow, LeftButtonDragsTheWindowAnywhere) {
  RunningLauncher l;
  l.MoveTo(600, 40);
  l.os.mouse().Press(platform::kButtonLeft);
  EXPECT_EQ(l.Msg().dragsBegun(), 1);
  l.MoveTo(400, 500);
  EXPECT_EQ(l.Msg().Left(), (512 - 200) * 15);
  EXPECT_EQ(l.Msg().Top(), (32 + 460) * 15);
  l.os.mouse().Release(platform::kButtonLeft);
  EXPECT_FALSE(l.Msg().dragging());
  EXPECT_TRUE(l.os.dialogs().popupMenus().empty());
}

TEST(MessageWindow, RightButtonOpensItsMenuAndDragsNothing) {
  RunningLauncher l;
  l.MoveTo(600, 40);
  l.os.mouse().Press(platform::kButtonRight);  // dismissed
  ASSERT_EQ(l.os.dialogs().popupMenus().size(), 1u);
  EXPECT_EQ(l.os.dialogs().popupMenus()[0].items,
            (std::vector<std::string>{"Skinchange", "about", "終了"}));
  EXPECT_EQ(l.Msg().dragsBegun(), 0);
  EXPECT_FALSE(l.os.process().exited());
  // The middle button does neither.
  l.os.mouse().Press(platform::kButtonMiddle);
  l.os.mouse().Release(platform::kButtonMiddle);
  EXPECT_EQ(l.os.dialogs().popupMenus().size(), 1u);
  EXPECT_EQ(l.Msg().dragsBegun(), 0);
}

TEST(MessageWindow, ItsMenusEndItemEndsTheProgram) {
  RunningLauncher l;
  l.MoveTo(600, 40);
  l.os.dialogs().AnswerPopupMenuItem("終了");
  l.os.mouse().Press(platform::kButtonRight);
  EXPECT_TRUE(l.os.process().exited());
  EXPECT_TRUE(l.app.Closing());
  ASSERT_EQ(l.os.sound().plays().size(), 1u);
  EXPECT_EQ(l.os.sound().plays()[0].mode, platform::SoundMode::Wait);
  EXPECT_TRUE(l.dir.Exists("setting.ini"));
  EXPECT_TRUE(l.dir.Exists("ralo.ini"));
}

}  // namespace
}  // namespace message
