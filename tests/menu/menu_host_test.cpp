// SPDX-License-Identifier: MIT
// The drop-down menu on the test backend with a stand-in host: each row's
// command is one call to the host.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "fake/fake_platform.h"
#include "menu/fake_menu_host.h"
#include "menu/menu_command.h"
#include "menu/menu_host.h"
#include "menu/menu_state.h"
#include "menu/menu_window.h"

namespace menu {
namespace {

using menutest::FakeMenuHost;

TEST(MenuHost, EachRowIsOneCommandOfTheHost) {
  const struct {
    std::int16_t row;
    std::vector<std::string> calls;
  } cases[] = {
      {0, {"group 0"}},
      {1, {}},  // the group shown
      {2, {"group 2"}},
      {3, {"select three"}},
      {4, {"chooser from the menu"}},
      {5, {"about"}},
      {6, {"fortune"}},
      {7, {"unload"}},
      {8, {}},
      {15, {}},
      {-1, {}},
  };
  for (const auto& c : cases) {
    FakeMenuHost host;
    MenuCommand(host, c.row);
    EXPECT_EQ(host.calls, c.calls) << "row " << c.row;
  }
}

TEST(MenuHost, TheWindowFillsTheSharedLabelsAndRunsTheReleasedRowsCommand) {
  fake::TempDir dir;
  fake::FakePlatform os(dir.path());
  FakeMenuHost host;
  MenuState state;
  MenuWindow menu(os.platform(), state, true, host);
  EXPECT_EQ(state.menuLabels[0], "グループ1表示中");
  EXPECT_EQ(state.menuLabels[3], "セレクトThreeＯＮ！！");
  EXPECT_EQ(state.menuHotRow, kNoHotRow);

  menu.PointerDown(platform::kButtonLeft, 50, 5 * 32 + 10);
  menu.PointerUp(platform::kButtonLeft, 50, 5 * 32 + 10);
  EXPECT_EQ(host.calls, (std::vector<std::string>{"about"}));
  EXPECT_EQ(state.menuHotRow, 5);  // redrawn after the command

  // A release on another row than the press runs nothing.
  menu.PointerDown(platform::kButtonLeft, 50, 2 * 32 + 10);
  menu.PointerUp(platform::kButtonLeft, 50, 6 * 32 + 10);
  EXPECT_EQ(host.calls.size(), 1u);

  // The end command leaves nothing to redraw.
  menu.PointerDown(platform::kButtonLeft, 50, 7 * 32 + 10);
  const std::size_t mark = os.text().mark();
  menu.PointerUp(platform::kButtonLeft, 50, 7 * 32 + 10);
  ASSERT_EQ(host.calls.size(), 2u);
  EXPECT_EQ(host.calls[1], "unload");
  EXPECT_TRUE(os.text().PrintsOn(menu.picmenu(), mark).empty());
  EXPECT_EQ(state.menuHotRow, 6);
}

}  // namespace
}  // namespace menu
