// The slide and the poll's reads over a stand-in host that holds only the
// windows they move: a bar and a message window, with fake hosts of their
// own, and no launcher.
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "autohide/autohide_host.h"
#include "autohide/poll.h"
#include "autohide/slide.h"
#include "bar/bar.h"
#include "bar/fake_bar_host.h"
#include "fake/fake_platform.h"
#include "menu/fake_menu_host.h"
#include "menu/menu_host.h"
#include "menu/menu_state.h"
#include "menu/menu_window.h"
#include "message/fake_message_host.h"
#include "message/message_host.h"
#include "message/message_window.h"

namespace autohide {
namespace {

class FakeAutohideHost : public AutohideHost {
 public:
  explicit FakeAutohideHost(fake::FakePlatform& os)
      : os_(os), barHost_(""), bar_(os.platform(), barHost_), msg_(os.platform(), msgHost_) {
    bar_.Place();
    msg_.Load(480);
  }
  platform::Platform& Os() override { return os_.platform(); }
  bar::Bar* BarIfMade() override { return &bar_; }
  message::MessageWindow* MessageIfMade() override { return &msg_; }
  menu::MenuWindow* MenuIfMade() override { return menu_.get(); }
  message::GroupTab* TabIfMade(int) override { return nullptr; }
  menu::MenuWindow& MenuWindow() override {
    if (!menu_) {
      ++menuMade;
      menu_ = std::make_unique<menu::MenuWindow>(os_.platform(), menuState_, false, menuHost_);
    }
    return *menu_;
  }
  PollSleep* PollSleeper() override { return nullptr; }
  bool SelectThreeMode() const override { return false; }
  SlideState& Slide() override { return slide; }
  int AppearSpeed() const override { return speed; }
  void SwitchToTab(int i) override { switches.push_back(i); }

  SlideState slide;
  int speed = 8;
  int menuMade = 0;
  std::vector<int> switches;

 private:
  fake::FakePlatform& os_;
  bartest::FakeBarHost barHost_;
  messagetest::FakeMessageHost msgHost_;
  bar::Bar bar_;
  message::MessageWindow msg_;
  menu::MenuState menuState_;
  menutest::FakeMenuHost menuHost_;
  std::unique_ptr<menu::MenuWindow> menu_;
};

TEST(AutohideHost, TheSlideMovesTheHostsBarAndCarriesItsMessageWindow) {
  fake::TempDir dir;
  fake::FakePlatform os(dir.path());
  FakeAutohideHost host(os);
  host.speed = 16;
  StartSlide(host, kRaise);
  EXPECT_TRUE(host.BarIfMade()->Timermove->Enabled());
  std::vector<int> barTops, msgTops;
  for (int k = 0; k < 3; ++k) {
    SlideTick(host);
    barTops.push_back(host.BarIfMade()->window->Top());
    msgTops.push_back(host.MessageIfMade()->window->Top());
  }
  EXPECT_EQ(barTops, (std::vector<int>{-240, -480, -480}));
  EXPECT_EQ(msgTops, (std::vector<int>{240, 0, 0}));
  EXPECT_FALSE(host.BarIfMade()->Timermove->Enabled());  // stopped at the end
}

TEST(AutohideHost, ReadingThePollsInputsMakesNoWindow) {
  fake::TempDir dir;
  fake::FakePlatform os(dir.path());
  FakeAutohideHost host(os);
  const PollInputs in = ReadPollInputs(host, {10, 10});
  EXPECT_EQ(host.menuMade, 0);
  EXPECT_FALSE(in.menuVisible);
  EXPECT_EQ(in.menuWidth, menu::kMenuWidth);
  EXPECT_EQ(in.barHeight, 480);
  EXPECT_EQ(in.msgWidth, message::kExpandedWidth);
  for (const auto& left : in.tabLeft) EXPECT_FALSE(left.has_value());
  // Over the logo the decision is to open the menu; reading it made none.
  EXPECT_TRUE(DecidePoll(in).showMenu);
  HideMenus(host);  // nothing to hide, nothing made
  EXPECT_EQ(host.menuMade, 0);

  // Opening it is what makes it, under the bar.
  ShowMainMenu(host);
  EXPECT_EQ(host.menuMade, 1);
  ASSERT_NE(host.MenuIfMade(), nullptr);
  EXPECT_TRUE(host.MenuIfMade()->window->Visible());
  EXPECT_EQ(host.MenuIfMade()->window->Top(), 480);
  EXPECT_TRUE(ReadPollInputs(host, {10, 10}).menuVisible);
}

}  // namespace
}  // namespace autohide
