// SPDX-License-Identifier: MIT
// The poll's decision, row by row against its outcome table, and at the
// edges of its regions.

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "autohide/poll.h"
#include "autohide/slide_state.h"

namespace autohide {

void PrintTo(const PollDecision& d, std::ostream* out) {
  static const char* const kSlides[] = {"none", "lower", "raise"};
  *out << "{tab " << d.touchedTab << (d.switchGroup ? " switch" : "") << (d.showMenu ? " show" : "")
       << (d.hideMenu ? " hide" : "") << " slide " << kSlides[static_cast<int>(d.slide)] << "}";
}

void PrintTo(const PollInputs& in, std::ostream* out) {
  *out << "pointer (" << in.pointer.x << ", " << in.pointer.y << ") bar top " << in.barTop
       << (in.menuVisible ? " menu open" : "") << (in.selectThreeMode ? " select-three" : "");
}

namespace {

constexpr int kBarUp = -480;

// A 1024-pixel screen: the bar down, the message window expanded at the
// screen's centre (x 512..735 px), the menu made but hidden.
PollInputs Inputs(int x, int y) {
  PollInputs in;
  in.pointer = {x, y};
  in.barTop = 0;
  in.barHeight = 480;
  in.msgLeft = 512 * 15;
  in.msgWidth = 3345;
  in.tabWidth = 1500;
  in.menuVisible = false;
  in.menuTop = 480;
  in.menuHeight = 3840;
  in.menuWidth = 3135;
  return in;
}

PollInputs BarUp(PollInputs in) {
  in.barTop = kBarUp;
  return in;
}

PollInputs MenuOpen(PollInputs in) {
  in.menuVisible = true;
  return in;
}

// Three tabs from a quarter of the screen on, 100 px each, sharing a
// column with their neighbours.
PollInputs SelectThree(PollInputs in, bool barLowered = false) {
  in.selectThreeMode = true;
  in.barLowered = barLowered;
  in.tabLeft = {256 * 15, 356 * 15, 456 * 15};
  return in;
}

// Brought down to show where it is: it stays until the pointer has been on it.
PollInputs HeldDown(PollInputs in) {
  in.heldDown = true;
  return in;
}

struct Row {
  std::string name;
  PollInputs in;
  PollDecision expected;
};

// The row's name, so that a test's listed name stays the same from build
// to build.
void PrintTo(const Row& row, std::ostream* out) {
  *out << row.name;
}

PollDecision Show(bool showMenu, bool hideMenu) {
  PollDecision d;
  d.showMenu = showMenu;
  d.hideMenu = hideMenu;
  d.slide = SlideStart::Lower;
  return d;
}

PollDecision Raise() {
  PollDecision d;
  d.hideMenu = true;
  d.slide = SlideStart::Raise;
  return d;
}

PollDecision HideOnly() {
  PollDecision d;
  d.hideMenu = true;
  return d;
}

PollDecision Nothing() {
  return {};
}

PollDecision Tab(int tab, bool switchGroup, bool showMenu = false) {
  PollDecision d;
  d.touchedTab = tab;
  d.switchGroup = switchGroup;
  d.showMenu = showMenu;
  d.slide = SlideStart::Lower;
  return d;
}

class PollOutcome : public testing::TestWithParam<Row> {};

TEST_P(PollOutcome, DecidesAsTheTableSays) {
  const Row& row = GetParam();
  EXPECT_EQ(DecidePoll(row.in), row.expected);
}

std::vector<Row> OutcomeRows() {
  PollInputs threeAtSecondGroup = SelectThree(BarUp(Inputs(300, 0)));
  threeAtSecondGroup.currentGroup = 1;
  PollInputs atLeftEdge = BarUp(Inputs(40, 1));
  atLeftEdge.msgLeft = 0;
  PollInputs threeOnOwnTab = SelectThree(BarUp(Inputs(400, 1)));
  threeOnOwnTab.currentGroup = 1;
  return {
      // normal mode
      {"ShowCaseOnLogoOpensMenu", Inputs(30, 10), Show(true, false)},
      {"ShowCaseOnLogoWithMenuOpen", MenuOpen(Inputs(64, 31)), Show(true, false)},
      {"ShowCaseInMenuRegionKeepsMenu", MenuOpen(Inputs(150, 100)), Show(false, false)},
      {"ShowCaseOutsideMenuRegionHidesIt", MenuOpen(Inputs(300, 10)), Show(false, true)},
      {"ShowCaseOnBarRightOfLogoHidesHiddenMenuAgain", Inputs(65, 10), Show(false, true)},
      {"NoneOfABMRaises", Inputs(300, 400), Raise()},
      {"NoneOfABMWithBarUpOnlyHides", BarUp(Inputs(300, 400)), HideOnly()},
      {"HeldDownBarAndMenuStayWhileThePointerIsAway", HeldDown(Inputs(300, 400)), Nothing()},
      {"HeldDownBarLowersAsUsualUnderThePointer", HeldDown(Inputs(300, 10)), Show(false, true)},
      {"MessageStripLowersTheUpBar", BarUp(Inputs(600, 0)), Show(false, true)},
      {"MessageStripAtScreenLeftOpensMenuToo", atLeftEdge, Show(true, false)},
      // select-three mode
      {"ThreeTouchOnCurrentGroupsTab", SelectThree(BarUp(Inputs(300, 0))), Tab(0, false)},
      {"ThreeTouchOnAnotherGroupsTabSwitches", threeAtSecondGroup, Tab(0, true)},
      {"ThreeTouchOnOwnTabLowersWithoutSwitch", threeOnOwnTab, Tab(1, false)},
      {"ThreeTabIgnoredWhileBarLowered", SelectThree(BarUp(Inputs(300, 0)), true), HideOnly()},
      {"ThreeOnBarNoNewSlide", SelectThree(Inputs(300, 10)), Nothing()},
      {"ThreeOnLogoOpensMenuNoSlide", SelectThree(Inputs(20, 10)),
       PollDecision{-1, false, true, false, SlideStart::None}},
      {"ThreeInMenuRegionNoSlide", SelectThree(MenuOpen(Inputs(150, 200))), Nothing()},
      {"ThreeAnywhereElseRaises", SelectThree(Inputs(300, 400)), Raise()},
      {"ThreeAnywhereElseBarUpOnlyHides", SelectThree(BarUp(Inputs(300, 400))), HideOnly()},
      {"ThreeHeldDownBarAndMenuStayWhileThePointerIsAway", SelectThree(HeldDown(Inputs(300, 400))),
       Nothing()},
      {"ThreeMessageStripDoesNothing", SelectThree(BarUp(Inputs(600, 0))), HideOnly()},
  };
}

INSTANTIATE_TEST_SUITE_P(Table, PollOutcome, testing::ValuesIn(OutcomeRows()),
                         [](const testing::TestParamInfo<Row>& param) { return param.param.name; });

// Whether a tick with the pointer there brings the bar down.
bool Lowers(const PollInputs& in) {
  return DecidePoll(in).slide == SlideStart::Lower;
}

TEST(PollRegions, MessageStripFollowsTheExpandedWindow) {
  // Left edge at 512 px, 223 px wide: 512..735 inclusive, rows 0 and 1.
  for (int y : {0, 1}) {
    EXPECT_TRUE(Lowers(BarUp(Inputs(512, y)))) << y;
    EXPECT_TRUE(Lowers(BarUp(Inputs(735, y)))) << y;
    EXPECT_FALSE(Lowers(BarUp(Inputs(736, y)))) << y;
    EXPECT_FALSE(Lowers(BarUp(Inputs(511, y)))) << y;
  }
  EXPECT_FALSE(Lowers(BarUp(Inputs(600, 2))));
}

TEST(PollRegions, MessageStripFollowsTheCollapsedWindow) {
  PollInputs in = BarUp(Inputs(557, 0));
  in.msgWidth = 675;  // the mascot: 512..557
  EXPECT_TRUE(Lowers(in));
  in.pointer.x = 558;
  EXPECT_FALSE(Lowers(in));
  in.pointer = {512, 1};
  EXPECT_TRUE(Lowers(in));
  in.pointer.y = 2;
  EXPECT_FALSE(Lowers(in));
}

TEST(PollRegions, MessageStripIgnoresTheWindowsHeight) {
  // Dragged far down the screen, the strip above it still counts.
  PollInputs in = BarUp(Inputs(600, 0));
  in.msgLeft = 590 * 15;
  EXPECT_TRUE(Lowers(in));
}

TEST(PollRegions, MessageStripUsesTruncatedTwips) {
  // Left 7687 twips is 512.47 px: 512 counts, and (7687 + 3345) \ 15 = 735.
  PollInputs in = BarUp(Inputs(512, 0));
  in.msgLeft = 7687;
  EXPECT_TRUE(Lowers(in));
  in.pointer.x = 735;
  EXPECT_TRUE(Lowers(in));
  in.pointer.x = 736;
  EXPECT_FALSE(Lowers(in));
}

TEST(PollRegions, BarStripIsAboveTheBarsCurrentBottomEdge) {
  EXPECT_TRUE(Lowers(Inputs(300, 31)));
  EXPECT_EQ(DecidePoll(Inputs(300, 32)), Raise());
  // Half way up, bottom edge at 16 px.
  PollInputs half = Inputs(300, 15);
  half.barTop = -240;
  EXPECT_TRUE(Lowers(half));
  half.pointer.y = 16;
  EXPECT_FALSE(Lowers(half));
  // Fully up the strip is empty.
  EXPECT_FALSE(Lowers(BarUp(Inputs(300, 0))));
}

TEST(PollRegions, LogoColumnsOpenTheMenuUpToX64) {
  EXPECT_TRUE(DecidePoll(Inputs(64, 10)).showMenu);
  EXPECT_FALSE(DecidePoll(Inputs(64, 10)).hideMenu);
  EXPECT_FALSE(DecidePoll(Inputs(65, 10)).showMenu);
  EXPECT_TRUE(DecidePoll(Inputs(65, 10)).hideMenu);
  EXPECT_TRUE(DecidePoll(Inputs(0, 0)).showMenu);
}

TEST(PollRegions, OpenMenuRegionIsX209AndY288Inclusive) {
  for (PollInputs in : {MenuOpen(Inputs(209, 288)), MenuOpen(Inputs(0, 288)),
                        MenuOpen(Inputs(209, 0)), MenuOpen(Inputs(100, 200))}) {
    EXPECT_TRUE(InMenu(in)) << in.pointer.x << "," << in.pointer.y;
    EXPECT_EQ(DecidePoll(in).hideMenu, false);
    EXPECT_TRUE(Lowers(in));
  }
  EXPECT_FALSE(InMenu(MenuOpen(Inputs(210, 100))));
  EXPECT_FALSE(InMenu(MenuOpen(Inputs(100, 289))));
  EXPECT_FALSE(InMenu(Inputs(100, 100)));  // hidden
  // Normal mode: on the bar at x = 210 the menu goes and the bar stays.
  EXPECT_EQ(DecidePoll(MenuOpen(Inputs(210, 10))), Show(false, true));
  // Below the bar but in the region: the bar stays down with the menu.
  EXPECT_EQ(DecidePoll(MenuOpen(Inputs(209, 288))), Show(false, false));
  // Just below the region the bar goes up.
  EXPECT_EQ(DecidePoll(MenuOpen(Inputs(209, 289))), Raise());
}

TEST(PollRegions, MenuOpenedThisTickCountsForTheHideTest) {
  // The menu opens under the bar, wherever the bar is: a pointer on the
  // logo of a half-raised bar is in the region of the menu just opened.
  PollInputs in = Inputs(10, 5);
  in.barTop = -240;
  in.menuTop = 0;  // where a slide left it, say
  EXPECT_EQ(DecidePoll(in), Show(true, false));
}

TEST(PollRegions, NeighbouringTabsShareAColumnTheLowerTakesIt) {
  // Tab 0 spans 256..356, tab 1 356..456, tab 2 456..556.
  EXPECT_EQ(TouchedTab(SelectThree(BarUp(Inputs(356, 0)))), 0);
  EXPECT_EQ(TouchedTab(SelectThree(BarUp(Inputs(357, 0)))), 1);
  EXPECT_EQ(TouchedTab(SelectThree(BarUp(Inputs(456, 1)))), 1);
  EXPECT_EQ(TouchedTab(SelectThree(BarUp(Inputs(556, 1)))), 2);
  EXPECT_EQ(TouchedTab(SelectThree(BarUp(Inputs(557, 1)))), -1);
  EXPECT_EQ(TouchedTab(SelectThree(BarUp(Inputs(255, 0)))), -1);
  EXPECT_EQ(TouchedTab(SelectThree(BarUp(Inputs(300, 2)))), -1);
  EXPECT_EQ(TouchedTab(SelectThree(BarUp(Inputs(300, 0)), true)), -1);
  EXPECT_EQ(TouchedTab(BarUp(Inputs(300, 0))), -1);  // normal mode
}

TEST(PollRegions, TabsNotMadeYetAreNeverTouched) {
  PollInputs in = SelectThree(BarUp(Inputs(300, 0)));
  in.tabLeft[0].reset();
  EXPECT_EQ(TouchedTab(in), -1);
  in.pointer.x = 400;
  EXPECT_EQ(TouchedTab(in), 1);
}

TEST(PollRegions, TabTouchOnAPartlyLoweredBarAlsoOpensTheMenu) {
  // The first select-three mode of a run: barLowered is still False while
  // the bar is down, so the touch over the logo column of a tab placed
  // there switches and opens the menu in the same tick.
  PollInputs in = SelectThree(Inputs(40, 0));
  in.tabLeft = {0, 1500, 3000};
  in.currentGroup = 2;
  EXPECT_EQ(DecidePoll(in), Tab(0, true, true));
}

}  // namespace
}  // namespace autohide
