// SPDX-License-Identifier: MIT
// One bar window on the test backend with a stand-in host: what the bar
// asks of the rest of the launcher, and only that.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "bar/bar.h"
#include "bar/bar_menu.h"
#include "bar/fake_bar_host.h"
#include "fake/fake_platform.h"

namespace bar {
namespace {

class BarHostTest : public ::testing::Test {
 protected:
  BarHostTest() {
    form.Place();
    form.Slots().At(0, 2) = dir.file("two.sh");
    form.ShowFirstGroup();
  }

  fake::TempDir dir;
  fake::FakePlatform os{dir.path()};
  bartest::FakeBarHost host{dir.path()};
  Bar form{os.platform(), host};
};

TEST_F(BarHostTest, HoverOverASlotExpandsTheMessageWithItsPathAndHidesTheMenu) {
  form.PicbarPointerMove(0, slotX(2) + 5, 10);
  EXPECT_EQ(host.expands, 1);
  EXPECT_EQ(host.hints, (std::vector<std::string>{dir.file("two.sh")}));
  EXPECT_EQ(host.menuHides, 1);
  // Slot 0 leaves the menu open (it lies under the menu's opening edge);
  // below the bar's rows the message is left alone.
  form.PicbarPointerMove(0, slotX(0) + 5, 10);
  EXPECT_EQ(host.menuHides, 1);
  form.PicbarPointerMove(0, slotX(3) + 5, 40);
  EXPECT_EQ(host.expands, 2);
  EXPECT_EQ(host.hints.size(), 2u);
  // Over the logo nothing is asked at all.
  form.PicbarPointerMove(0, 10, 10);
  EXPECT_EQ(host.expands, 2);
}

TEST_F(BarHostTest, TheContextMenuOpensThroughTheHostAndRunsTheChosenCommand) {
  host.contextMenuAnswer = 2;  // Skinchange
  form.PicbarPointerDown(platform::kButtonRight, slotX(4) + 5, 10);
  ASSERT_EQ(host.contextMenus.size(), 1u);
  EXPECT_EQ(host.contextMenus[0], BarMenuItems());
  EXPECT_EQ(host.skinChooserOpens, (std::vector<bool>{false}));
  EXPECT_EQ(form.ContextSlot(), 4);

  host.contextMenuAnswer = 3;  // about
  form.PicbarPointerDown(platform::kButtonRight, slotX(4) + 5, 10);
  EXPECT_EQ(host.aboutOpens, 1);

  host.contextMenuAnswer = std::nullopt;  // dismissed
  form.PicbarPointerDown(platform::kButtonRight, slotX(4) + 5, 10);
  EXPECT_EQ(host.contextMenus.size(), 3u);
  EXPECT_EQ(host.unloads, 0);
}

TEST_F(BarHostTest, EndFromTheContextMenuUnloadsAndDrawsNothingAfter) {
  host.contextMenuAnswer = 4;  // 終了
  const platform::Surface before = form.Picbar();
  form.PicbarPointerDown(platform::kButtonRight, slotX(2) + 5, 10);
  EXPECT_EQ(host.unloads, 1);
  EXPECT_TRUE(form.Picbar() == before);
}

TEST_F(BarHostTest, ClosingTheWindowIsTheHostsUnload) {
  ASSERT_TRUE(fake::AsFake(form.Window()).FireCloseRequest());
  EXPECT_EQ(host.unloads, 1);
}

TEST_F(BarHostTest, TheLogoTimerIsTheBarsOwn) {
  os.clock().Advance(90);
  EXPECT_EQ(form.LogoFrame(), 0);
  os.clock().Advance(10);
  EXPECT_EQ(form.LogoFrame(), 1);
}

TEST_F(BarHostTest, GroupImagesAreKeptAmongTheHostsFiles) {
  EXPECT_EQ(form.GroupCacheFile(1), dir.file("1.bmp"));
  ASSERT_TRUE(form.SaveGroupImages().empty());
  EXPECT_TRUE(dir.Exists("0.bmp"));
  EXPECT_FALSE(dir.Exists("1.bmp"));  // never drawn

  // With the cache on, a saved group is loaded instead of drawn.
  fake::FakePlatform again(dir.path());
  bartest::FakeBarHost cached(dir.path());
  cached.imageCache = true;
  Bar next(again.platform(), cached);
  next.Place();
  next.ShowFirstGroup();
  EXPECT_TRUE(next.GroupDrawn(0));
  EXPECT_TRUE(next.Picbarss(0) == form.Picbarss(0));
  EXPECT_EQ(again.icons().lookups().size(), 0u);
}

}  // namespace
}  // namespace bar
