// SPDX-License-Identifier: MIT
// One message window on the test backend with a stand-in host: what the
// window asks of the rest of the launcher.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "fake/fake_platform.h"
#include "message/fake_message_host.h"
#include "message/message_host.h"
#include "message/message_ops.h"
#include "message/message_window.h"

namespace message {
namespace {

using messagetest::FakeMessageHost;

class MessageHostTest : public ::testing::Test {
 protected:
  MessageHostTest() { msg.Load(480); }

  fake::TempDir dir;
  fake::FakePlatform os{dir.path()};
  FakeMessageHost host;
  MessageWindow msg{os.platform(), host};
};

TEST_F(MessageHostTest, TheTitleIsTheHostsSkinTitleOrTheProductPhrase) {
  EXPECT_EQ(msg.TitleText(), kProductPhrase);
  host.title = "よぞら";
  EXPECT_EQ(msg.TitleText(), "よぞら");
  EXPECT_EQ(msg.Window().Top(), 480);
}

TEST_F(MessageHostTest, TheContextMenusCommandsAreTheHosts) {
  const std::vector<std::string> items{"Skinchange", "about", "終了"};
  host.answer = 0;
  msg.ButtonDown(platform::kButtonRight, 10, 10);
  host.answer = 1;
  msg.ButtonDown(platform::kButtonRight, 10, 10);
  host.answer = 2;
  msg.ButtonDown(platform::kButtonRight, 10, 10);
  host.answer = std::nullopt;
  msg.ButtonDown(platform::kButtonRight, 10, 10);
  EXPECT_EQ(host.menus, (std::vector<std::vector<std::string>>(4, items)));
  EXPECT_EQ(host.chooserOpens, (std::vector<bool>{false}));
  EXPECT_EQ(host.aboutOpens, 1);
  EXPECT_EQ(host.unloads, 1);
}

TEST_F(MessageHostTest, EachCollapseTickIsReportedWithWhatItRead) {
  os.input().MovePointer(5, 700);  // far from the window; no bar, no menu
  msg.PointerMove(0, 10, 10);      // full width, the collapse poll on
  ASSERT_TRUE(msg.Timer1().Enabled());
  os.clock().Advance(1);
  ASSERT_EQ(host.ticks.size(), 1u);
  EXPECT_EQ(host.ticks[0].pointer, (platform::Point{5, 700}));
  EXPECT_FALSE(host.ticks[0].menuVisible);
  // Nothing above the bar's bottom edge while there is no bar: it collapsed.
  EXPECT_FALSE(msg.Timer1().Enabled());
  EXPECT_LT(msg.Window().Width(), kExpandedWidth);
}

TEST_F(MessageHostTest, InSelectThreeModeMovesDoNotExpandIt) {
  os.clock().Advance(1);
  host.selectThree = true;
  const int width = msg.Window().Width();
  msg.PointerMove(0, 10, 10);
  EXPECT_EQ(msg.Window().Width(), width);
}

}  // namespace
}  // namespace message
