// SPDX-License-Identifier: MIT
// The test backend is what every scenario test stands on: these prove that
// its clock, dialogs, windows, pointer and recorders behave as documented.

#include <gtest/gtest.h>

#include <cstdlib>
#include <map>
#include <memory>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "fake/fake_clock.h"
#include "fake/fake_controls.h"
#include "fake/fake_dialogs.h"
#include "fake/fake_drawing.h"
#include "fake/fake_input.h"
#include "fake/fake_mouse.h"
#include "fake/fake_pictures.h"
#include "fake/fake_platform.h"
#include "fake/fake_services.h"
#include "fake/fake_windows.h"
#include "fake/temp_dir.h"
#include "platform/files.h"
#include "platform/pictures.h"
#include "platform/surface.h"

namespace fake {
namespace {

using platform::MessageAnswer;
using platform::MessageButtons;

// One logged tick. The defaulted comparison lets a test check names, times and order of a whole
// log in a single EXPECT_EQ.
struct Tick {
  std::string timer;
  std::int64_t at;
  bool operator==(const Tick&) const = default;
};

// googletest finds this operator through the argument's namespace and uses it to print a failed
// comparison as "poll@50" instead of raw bytes.
std::ostream& operator<<(std::ostream& out, const Tick& tick) {
  return out << tick.timer << "@" << tick.at;
}

// A clock with named timers that log their ticks.
struct Timers {
  // The handler writes to the log before it runs also, so a tick is recorded even when also
  // disables or destroys the timer. It captures this, so a Timers object must not be moved or
  // copied once timers are added.
  FakeTimer& Add(const std::string& name, int interval, bool enabled = true,
                 std::function<void()> also = {}) {
    timers[name] = std::make_unique<FakeTimer>(clock, interval, enabled, [this, name, also] {
      log.push_back({name, clock.now()});
      if (also) also();
    });
    return *timers[name];
  }
  // at() throws std::out_of_range for a name that was not added or has been erased, where the
  // map's own operator[] would insert a null pointer to be dereferenced here.
  FakeTimer& operator[](const std::string& name) { return *timers.at(name); }
  int CountOf(const std::string& name) const {
    int count = 0;
    // The comparison yields a bool, which adds 0 or 1.
    for (const Tick& tick : log) count += tick.timer == name;
    return count;
  }
  // Names come back in firing order, so comparing the result with a list also checks how ties at
  // that moment were settled.
  std::vector<std::string> FiredAt(std::int64_t at) const {
    std::vector<std::string> names;
    for (const Tick& tick : log)
      if (tick.at == at) names.push_back(tick.timer);
    return names;
  }
  std::vector<std::int64_t> TimesOf(const std::string& name) const {
    std::vector<std::int64_t> times;
    for (const Tick& tick : log)
      if (tick.timer == name) times.push_back(tick.at);
    return times;
  }

  // Declared before the timers and therefore destroyed after them, since the timers are built on
  // this clock.
  FakeClock clock;
  std::map<std::string, std::unique_ptr<FakeTimer>> timers;
  std::vector<Tick> log;
};

// Three intervals that divide one another make ties frequent. In 1000 ms they give 100 + 10 + 1000
// = 1110 ticks, and collapse1 comes last in every tie because it was created last, although its
// interval is the shortest.
TEST(FakeClock, InterleavedTimersFireInTimeOrderWithTiesInCreationOrder) {
  Timers t;
  t.Add("poll10", 10);
  t.Add("logo100", 100);
  t.Add("collapse1", 1);
  t.clock.Advance(1000);

  EXPECT_EQ(t.CountOf("poll10"), 100);
  EXPECT_EQ(t.CountOf("logo100"), 10);
  EXPECT_EQ(t.CountOf("collapse1"), 1000);
  EXPECT_EQ(t.clock.now(), 1000);
  EXPECT_EQ(t.clock.ticksFired(), 1110);

  // Each tick runs at its own due time, and time never goes back.
  std::map<std::string, int> seen;
  std::map<std::string, int> interval{{"poll10", 10}, {"logo100", 100}, {"collapse1", 1}};
  for (std::size_t i = 0; i < t.log.size(); ++i) {
    const Tick& tick = t.log[i];
    // The nth tick of a timer is expected at n times its interval, so the third tick of poll10
    // must be logged at 30. Counting per timer also catches a tick that was skipped or fired
    // twice.
    EXPECT_EQ(tick.at, ++seen[tick.timer] * interval[tick.timer]) << tick;
    if (i > 0) {
      EXPECT_LE(t.log[i - 1].at, tick.at) << tick;
    }
  }
  EXPECT_EQ(t.FiredAt(5), std::vector<std::string>{"collapse1"});
  EXPECT_EQ(t.FiredAt(10), (std::vector<std::string>{"poll10", "collapse1"}));
  EXPECT_EQ(t.FiredAt(100), (std::vector<std::string>{"poll10", "logo100", "collapse1"}));
  EXPECT_EQ(t.FiredAt(1000), (std::vector<std::string>{"poll10", "logo100", "collapse1"}));
}

// The result must not depend on how the time is cut up. 420 is a multiple of 10, 7 and 3, so all
// three timers are due exactly at the end, and a tick lost or doubled on that boundary would show.
TEST(FakeClock, AdvancingInPiecesOrSteppingFiresTheSameTicksAsOneAdvance) {
  auto make = [](Timers& t) {
    t.Add("a", 10);
    t.Add("b", 7);
    t.Add("c", 3);
  };
  Timers whole;
  make(whole);
  whole.clock.Advance(420);

  Timers pieces;
  make(pieces);
  // The pieces add up to 420 and include a 0, which must neither fire a tick again nor drop one.
  for (int step : {1, 2, 5, 0, 13, 99, 300}) pieces.clock.Advance(step);
  EXPECT_EQ(pieces.clock.now(), 420);
  EXPECT_EQ(pieces.log, whole.log);

  // Stepping has no end time of its own, so the loop looks at NextDue first and stops before a
  // tick beyond 420. An empty NextDue counts as INT64_MAX and ends the loop too.
  Timers stepped;
  make(stepped);
  while (stepped.clock.NextDue().value_or(INT64_MAX) <= 420) ASSERT_TRUE(stepped.clock.Step());
  EXPECT_EQ(stepped.log, whole.log);
}

// Covers handlers that switch timers while the clock is working through its due ticks. A change
// must hold at once, even for a timer due at the same millisecond, and enabling a timer that
// already runs must leave its rhythm alone.
TEST(FakeClock, TicksMayEnableAndDisableOtherTimersAndThemselves) {
  Timers t;
  t.Add("late", 25, false);
  t.Add("starter", 10, true, [&t] {
    if (t.clock.now() == 30) t["late"].SetEnabled(true);
    if (t.clock.now() == 50) t["starter"].SetEnabled(false);
  });
  // Created before its victim, so at 20 it runs first and the victim,
  // due at the same moment, no longer fires.
  t.Add("stopper", 20, true, [&t] { t["victim"].SetEnabled(false); });
  t.Add("victim", 20);
  // Half an interval passes before the redundant enable below. If that enable restarted the
  // starter, its ticks would come at 15, 25 and so on, and the list of times would no longer
  // match.
  t.clock.Advance(5);
  t["starter"].SetEnabled(true);  // already running: no restart
  t.clock.Advance(115);

  EXPECT_EQ(t.TimesOf("starter"), (std::vector<std::int64_t>{10, 20, 30, 40, 50}));
  EXPECT_EQ(t.FiredAt(20), (std::vector<std::string>{"starter", "stopper"}));
  EXPECT_EQ(t.CountOf("victim"), 0);
  // Enabled during the tick at 30: due one interval after it.
  EXPECT_EQ(t.TimesOf("late"), (std::vector<std::int64_t>{55, 80, 105}));
}

// Two cases of a timer changed in its own handler: one is stopped, given a new interval and
// started again, the other is a one-shot that switches itself off. The clock must not overwrite
// such a change with the old schedule once the handler returns.
TEST(FakeClock, ATickThatChangesItsOwnTimerTakesEffectFromThatTick) {
  Timers t;
  t.Add("self", 10, true, [&t] {
    if (t.clock.now() == 20) {
      t["self"].SetEnabled(false);
      t["self"].SetInterval(35);
      t["self"].SetEnabled(true);
    }
  });
  t.Add("other", 10, true, [&t] {
    if (t.clock.now() == 10) t["one"].SetEnabled(true);
  });
  t.Add("one", 1, false, [&t] { t["one"].SetEnabled(false); });
  t.clock.Advance(100);
  // The restart at 20 makes self due at 20 + 35 = 55 and then at 90, where it still precedes
  // other, being older. The one-shot is enabled at 10, fires at 11 and stays off.
  std::vector<Tick> expected{{"self", 10},  {"other", 10}, {"one", 11},   {"self", 20},
                             {"other", 20}, {"other", 30}, {"other", 40}, {"other", 50},
                             {"self", 55},  {"other", 60}, {"other", 70}, {"other", 80},
                             {"self", 90},  {"other", 90}, {"other", 100}};
  EXPECT_EQ(t.log, expected);
}

// The handler erases the owning pointer, so the timer is destroyed while its own tick is running.
// The clock must then forget it, which the final count of registered timers checks, and must go on
// serving the others.
TEST(FakeClock, ATimerDestroyedInItsOwnTickNeverFiresAgain) {
  Timers t;
  t.Add("doomed", 10, true, [&t] { t.timers.erase("doomed"); });
  t.Add("steady", 10);
  t.clock.Advance(50);
  EXPECT_EQ(t.CountOf("doomed"), 1);
  EXPECT_EQ(t.CountOf("steady"), 5);
  EXPECT_EQ(t.clock.timers().size(), 1u);
}

// An interval of 0 means no ticks, not a tick that is due at once; otherwise Advance could find
// one due forever without time moving. With nothing to fire, the clock still moves on by the full
// amount.
TEST(FakeClock, TimersWithoutIntervalOrDisabledNeverFire) {
  Timers t;
  t.Add("zero", 0);
  t.Add("off", 5, false);
  EXPECT_FALSE(t.clock.NextDue().has_value());
  EXPECT_FALSE(t.clock.Step());
  t.clock.Advance(1000);
  EXPECT_TRUE(t.log.empty());
  EXPECT_EQ(t.clock.now(), 1000);
}

// Step jumps to the earliest due time, whatever the creation order: b at 20 comes before a at 30.
// Afterwards NextDue is 30, because b is not due again until 40.
TEST(FakeClock, StepFiresOnlyTheNextTick) {
  Timers t;
  t.Add("a", 30);
  t.Add("b", 20);
  ASSERT_TRUE(t.clock.Step());
  EXPECT_EQ(t.log, (std::vector<Tick>{{"b", 20}}));
  EXPECT_EQ(t.clock.now(), 20);
  EXPECT_EQ(t.clock.NextDue(), 30);
}

// The limit counts from the current time and not from 0. The first call stops at 30 with its
// condition met; the second runs its whole 25 ms to 55, passing the ticks at 40 and 50, which
// brings the count to 5.
TEST(FakeClock, AdvanceUntilStopsAtTheTickThatMadeItTrue) {
  Timers t;
  int count = 0;
  t.Add("counter", 10, true, [&count] { ++count; });
  EXPECT_TRUE(t.clock.AdvanceUntil([&] { return count == 3; }, 1000));
  EXPECT_EQ(t.clock.now(), 30);
  EXPECT_FALSE(t.clock.AdvanceUntil([] { return false; }, 25));
  EXPECT_EQ(t.clock.now(), 55);
  EXPECT_EQ(count, 5);
}

// Ending the process halts the clock it was given. Ticks still due at that same millisecond are
// dropped, yet the time itself goes on, so an Advance ends where it was asked to: at 1000, and
// later at 1010.
TEST(FakeClock, NothingFiresAfterTheProcessEnds) {
  Timers t;
  FakeProcess process("/app", &t.clock);
  t.Add("poll", 10, true, [&] {
    if (t.clock.now() == 50) process.ExitNow();
  });
  t.Add("logo", 100);
  t.Add("collapse", 1);
  t.clock.Advance(1000);
  EXPECT_TRUE(process.exited());
  EXPECT_EQ(t.CountOf("poll"), 5);
  EXPECT_EQ(t.CountOf("logo"), 0);
  // At 50 the poll, created first, ran first; the collapse poll due then
  // did not run any more.
  EXPECT_EQ(t.CountOf("collapse"), 49);
  ASSERT_FALSE(t.log.empty());
  EXPECT_EQ(t.log.back(), (Tick{"poll", 50}));

  // After the end each way of getting a tick is tried: stepping, asking for the next due time,
  // firing by hand and advancing. The last log entry must stay the one from 50.
  EXPECT_FALSE(t.clock.Step());
  EXPECT_FALSE(t.clock.NextDue().has_value());
  t["logo"].FireNow();
  t.clock.Advance(10);
  ASSERT_FALSE(t.log.empty());
  EXPECT_EQ(t.log.back(), (Tick{"poll", 50}));
  EXPECT_EQ(t.clock.now(), 1010);
}

// A handler is not interrupted by other timers, even when time passes inside it. A nested Advance
// therefore moves the time alone, and the outer one delivers what became overdue after the handler
// has returned.
TEST(FakeClock, TimePassingInsideATickFiresNothingUntilTheTickReturns) {
  Timers t;
  // As a dialog script would inside a tick: 25 ms pass before it returns.
  t.Add("slow", 10, true, [&t] {
    if (t.clock.now() == 10) {
      // From 10 this leads to 35. The condition on 10 keeps the late run of slow at 35 from doing
      // the same again.
      t.clock.Advance(25);
      EXPECT_FALSE(t.clock.Step());
      EXPECT_TRUE(t.clock.inHandler());
    }
  });
  t.Add("poll", 10);
  t.clock.Advance(10);
  EXPECT_FALSE(t.clock.inHandler());
  EXPECT_EQ(t.clock.now(), 35);
  // Each overdue timer ran once, late, in the order they fell due (poll at
  // 10, slow at 20); then the rhythm goes on from there.
  EXPECT_EQ(t.log, (std::vector<Tick>{{"slow", 10}, {"poll", 35}, {"slow", 35}}));
  // Both timers ran late at 35 and so are due together at 45. Now it is a true tie, and creation
  // order puts slow first, the reverse of the order at 35.
  t.clock.Advance(10);
  EXPECT_EQ(t.FiredAt(45), (std::vector<std::string>{"slow", "poll"}));
}

TEST(FakeClock, AWokenTimerTicksOnItsOldScheduleInTheOrderOfTheTimers) {
  struct Case {
    const char* sleeper;
    const char* waker;  // empty: the test, between steps
    std::int64_t wakeAt;
    std::int64_t skipped;
    std::vector<std::int64_t> ticks;
  };
  const Case cases[] = {
      // Woken in the tick of a timer made earlier: its own tick due then is
      // still to come.
      {"late", "early", 30, 2, {30, 40, 50, 60}},
      // Woken in the tick of a timer made later: its tick due then has had
      // its turn.
      {"early", "late", 30, 3, {40, 50, 60}},
      {"late", "", 25, 2, {30, 40, 50, 60}},
      {"early", "", 30, 3, {40, 50, 60}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message()
                 << c.sleeper << " woken by '" << c.waker << "' at " << c.wakeAt);
    Timers t;
    std::int64_t skipped = -1;
    auto wakeIn = [&](const std::string& waker) {
      if (waker == c.waker && t.clock.now() == c.wakeAt) skipped = t[c.sleeper].Wake();
    };
    t.Add("early", 10, true, [&] { wakeIn("early"); });
    t.Add("late", 10, true, [&] { wakeIn("late"); });
    t[c.sleeper].Sleep();
    if (std::string(c.waker).empty()) {
      t.clock.Advance(c.wakeAt);
      EXPECT_TRUE(t[c.sleeper].Asleep());
      skipped = t[c.sleeper].Wake();
    }
    t.clock.Advance(60 - t.clock.now());
    EXPECT_EQ(skipped, c.skipped);
    EXPECT_FALSE(t[c.sleeper].Asleep());
    EXPECT_EQ(t.TimesOf(c.sleeper), c.ticks);
  }
}

// A day has 86400 seconds: 86399.5 plus 0.25 stays below that, and one more second gives 86400.75,
// which wraps to 0.75. The last check allows a tolerance because the subtraction need not be exact
// in a double.
TEST(FakeClock, SecondsSinceMidnightRunWithTheClockAndWrap) {
  FakeClock clock;
  clock.SetSecondsSinceMidnight(86399.5);
  EXPECT_DOUBLE_EQ(clock.SecondsSinceMidnight(), 86399.5);
  clock.Advance(250);
  EXPECT_DOUBLE_EQ(clock.SecondsSinceMidnight(), 86399.75);
  clock.Advance(1000);
  EXPECT_NEAR(clock.SecondsSinceMidnight(), 0.75, 1e-9);
}

// input_ must be declared first, as dialogs_ is given its address to note where the pointer is
// when a menu opens.
class DialogsTest : public ::testing::Test {
 protected:
  FakeInput input_;
  FakeDialogs dialogs_{&input_};
};

// The calls come in another order than the answers were queued. That works because each kind of
// dialog has its own queue; with a single queue the menu opened first would meet the answer meant
// for a message box.
TEST_F(DialogsTest, ScriptedAnswersAreUsedInOrderPerKind) {
  dialogs_.AnswerMessageBox(MessageAnswer::Yes);
  dialogs_.AnswerMessageBox(MessageAnswer::Ok);
  dialogs_.AnswerOpenFile("/home/user/edit");
  dialogs_.AnswerOpenFile(std::nullopt);
  dialogs_.AnswerPopupMenu(2);
  // Resolved against the rows of the menu that takes it: the second menu shows this text in row 1,
  // hence the answer 1 below.
  dialogs_.AnswerPopupMenuItem("終了");
  input_.MovePointer(300, 12);

  EXPECT_EQ(dialogs_.PopupMenu({"a", "b", "c"}), 2);
  EXPECT_EQ(dialogs_.MessageBox("削除しますか", "確認", MessageButtons::YesNo), MessageAnswer::Yes);
  EXPECT_EQ(dialogs_.OpenFile("登録", {{"すべてのファイル", "*.*"}}), "/home/user/edit");
  EXPECT_EQ(dialogs_.MessageBox("大吉", "本日の運勢", MessageButtons::Ok), MessageAnswer::Ok);
  EXPECT_FALSE(dialogs_.OpenFile("登録", {}).has_value());
  EXPECT_EQ(dialogs_.PopupMenu({"登録", "終了"}), 1);
  EXPECT_EQ(dialogs_.pendingAnswers(), 0u);

  ASSERT_EQ(dialogs_.messageBoxes().size(), 2u);
  const auto& question = dialogs_.messageBoxes()[0];
  EXPECT_EQ(question.text, "削除しますか");
  EXPECT_EQ(question.title, "確認");
  EXPECT_EQ(question.buttons, MessageButtons::YesNo);
  EXPECT_TRUE(question.scripted);
  // The sequence runs across all kinds, so the first message box has 2, after the menu that was
  // opened before it.
  EXPECT_EQ(question.sequence, 2);
  ASSERT_EQ(dialogs_.openFiles().size(), 2u);
  EXPECT_EQ(dialogs_.openFiles()[0].title, "登録");
  ASSERT_EQ(dialogs_.openFiles()[0].filters.size(), 1u);
  EXPECT_EQ(dialogs_.openFiles()[0].filters[0].pattern, "*.*");
  ASSERT_EQ(dialogs_.popupMenus().size(), 2u);
  EXPECT_EQ(dialogs_.popupMenus()[0].items, (std::vector<std::string>{"a", "b", "c"}));
  EXPECT_EQ(dialogs_.popupMenus()[0].pointer.x, 300);
  EXPECT_EQ(dialogs_.popupMenus()[0].pointer.y, 12);
  EXPECT_EQ(dialogs_.callCount(), 6);
}

// With nothing queued, a question is answered with the harmless No, and the file dialog and the
// menu with no value. The calls are logged all the same and marked as unscripted, so a test can
// tell a default from a scripted answer.
TEST_F(DialogsTest, UnscriptedCallsAreRecordedAndClosedByTheUser) {
  EXPECT_EQ(dialogs_.MessageBox("q", "t", MessageButtons::YesNo), MessageAnswer::No);
  EXPECT_EQ(dialogs_.MessageBox("i", "t", MessageButtons::Ok), MessageAnswer::Ok);
  EXPECT_FALSE(dialogs_.OpenFile("t", {}).has_value());
  EXPECT_FALSE(dialogs_.PopupMenu({"x"}).has_value());
  ASSERT_EQ(dialogs_.messageBoxes().size(), 2u);
  EXPECT_FALSE(dialogs_.messageBoxes()[0].scripted);
  EXPECT_EQ(dialogs_.messageBoxes()[0].answer, MessageAnswer::No);
  EXPECT_EQ(dialogs_.openFiles().size(), 1u);
  EXPECT_EQ(dialogs_.popupMenus().size(), 1u);
}

// Answers given as functions run inside the modal call, which is how a test acts while a dialog is
// showing. The message box opened from the menu's script takes its own scripted answer and raises
// the depth to 2; both levels must be gone once the menu returns.
TEST_F(DialogsTest, ACallbackAnswerRunsWhileTheDialogIsOpen) {
  dialogs_.AnswerPopupMenu([&](const FakeDialogs::PopupMenuCall& call) -> std::optional<int> {
    EXPECT_EQ(dialogs_.modalDepth(), 1);
    EXPECT_EQ(call.items.size(), 3u);
    // Acting inside: the user moves the pointer and another dialog opens
    // on top.
    input_.MovePointer(40, 50);
    EXPECT_EQ(dialogs_.MessageBox("nested", "t", MessageButtons::Ok), MessageAnswer::Ok);
    return 1;
  });
  dialogs_.AnswerMessageBox([&](const FakeDialogs::MessageBoxCall& call) {
    EXPECT_EQ(call.text, "nested");
    EXPECT_EQ(dialogs_.modalDepth(), 2);
    return MessageAnswer::Ok;
  });
  EXPECT_EQ(dialogs_.PopupMenu({"a", "b", "c"}), 1);
  EXPECT_EQ(dialogs_.modalDepth(), 0);
  EXPECT_EQ(input_.pointer().x, 40);
  EXPECT_EQ(dialogs_.popupMenus()[0].answer, 1);
  EXPECT_TRUE(dialogs_.messageBoxes()[0].scripted);
  // The number is given when a dialog opens, not when it closes: the menu has 1 although the box
  // nested in it finished first.
  EXPECT_EQ(dialogs_.messageBoxes()[0].sequence, 2);
}

// An impossible answer is used up by the call that throws. If the Yes stayed in its queue, the
// question that follows would accept it and not throw. The depth must also return to 0 when the
// call is left by an exception.
TEST_F(DialogsTest, AnswersTheDialogCannotGiveAreReported) {
  dialogs_.AnswerMessageBox(MessageAnswer::Yes);
  EXPECT_THROW(dialogs_.MessageBox("i", "t", MessageButtons::Ok), std::logic_error);
  dialogs_.AnswerMessageBox(MessageAnswer::Ok);
  EXPECT_THROW(dialogs_.MessageBox("q", "t", MessageButtons::YesNo), std::logic_error);
  // A menu of three rows accepts 0 to 2, so 3 is the first row that does not exist.
  dialogs_.AnswerPopupMenu(3);
  EXPECT_THROW(dialogs_.PopupMenu({"a", "b", "c"}), std::logic_error);
  dialogs_.AnswerPopupMenuItem("missing");
  EXPECT_THROW(dialogs_.PopupMenu({"a"}), std::logic_error);
  EXPECT_EQ(dialogs_.modalDepth(), 0);
}

// Positions and sizes are in twips, 15 to a pixel, so a bar of 14400 by 480 covers 960 by 32
// pixels. The zero defaults serve tests in which the geometry plays no part.
platform::WindowOptions Named(const std::string& caption, int left = 0, int top = 0, int width = 0,
                              int height = 0) {
  platform::WindowOptions options;
  options.caption = caption;
  options.left = left;
  options.top = top;
  options.width = width;
  options.height = height;
  return options;
}

// The member order matters: the window system uses the clock and the input, and the mouse uses all
// the others. Windows created in a test body are destroyed with its local variables, before the
// window system they belong to.
class WindowsTest : public ::testing::Test {
 protected:
  std::unique_ptr<platform::Window> Create(const platform::WindowOptions& options) {
    return windows_.CreateWindow(options);
  }

  FakeClock clock_;
  FakeInput input_;
  FakeWindowSystem windows_{clock_, input_};
  FakeDialogs dialogs_{&input_};
  FakeMouse mouse_{windows_, input_, &dialogs_};
};

// SetTopmost with 1 both shows a window and raises it above the other topmost ones. With 0 the
// window stays visible but falls behind those still topmost, while remaining in front of ordinary
// windows such as settings.
TEST_F(WindowsTest, TopmostCallsAreLoggedInOrderAndStackTheWindows) {
  auto bar = Create(Named("bar", 0, 0, 14400, 480));
  auto message = Create(Named("message", 7680, 480, 3345, 675));
  auto settings = Create(Named("settings", 1500, 1500, 6225, 3900));
  EXPECT_FALSE(bar->Visible());
  EXPECT_TRUE(windows_.StackingOrder().empty());

  settings->Show();
  bar->SetTopmost(1);
  clock_.Advance(10);
  message->SetTopmost(1);
  message->SetTopmost(2);  // neither 0 nor 1: nothing happens
  EXPECT_TRUE(bar->Visible());
  EXPECT_TRUE(message->Visible());
  EXPECT_EQ(windows_.StackingOrder(),
            (std::vector<FakeWindow*>{&AsFake(message), &AsFake(bar), &AsFake(settings)}));

  bar->SetTopmost(1);  // again: raised above the other topmost window
  EXPECT_EQ(windows_.StackingOrder().front(), &AsFake(bar));
  message->SetTopmost(0);
  EXPECT_FALSE(AsFake(message).topmost());
  EXPECT_TRUE(message->Visible());
  EXPECT_EQ(windows_.StackingOrder(),
            (std::vector<FakeWindow*>{&AsFake(bar), &AsFake(message), &AsFake(settings)}));

  // The log keeps calls in the order made, including the one with flag 2 that had no effect, so a
  // test sees what the program asked for and not just what came of it.
  std::vector<std::pair<std::string, int>> calls;
  for (const auto& call : windows_.topmostLog()) calls.push_back({call.caption, call.flag});
  EXPECT_EQ(calls, (std::vector<std::pair<std::string, int>>{
                       {"bar", 1}, {"message", 1}, {"message", 2}, {"bar", 1}, {"message", 0}}));
  EXPECT_EQ(windows_.topmostLog()[0].atMs, 0);
  EXPECT_EQ(windows_.topmostLog()[1].atMs, 10);
  EXPECT_EQ(windows_.topmostLog()[3].windowId, AsFake(bar).id());

  // The message covers rows 32 to 76 and the bar rows 0 to 31, so y = 40 and y = 20 pick different
  // windows at the same x. With the bar hidden nothing lies at y = 20.
  EXPECT_EQ(windows_.WindowAt(520, 40), &AsFake(message));  // 7680 / 15 = 512
  EXPECT_EQ(windows_.WindowAt(520, 20), &AsFake(bar));
  bar->Hide();
  EXPECT_EQ(windows_.WindowAt(520, 20), nullptr);
}

// Each Move or Resize adds the complete rectangle to the geometry log, so the entry for the move
// still has the old size. The rectangle given at creation is not logged.
TEST_F(WindowsTest, WindowsKeepTheirPlaceInTwipsAndTheRecordOfTheirLives) {
  auto about = Create(Named("about", 300, 450, 6225, 3900));
  auto chooser = Create(Named("chooser"));
  EXPECT_EQ(about->Left(), 300);
  EXPECT_EQ(about->Width(), 6225);
  about->Move(-15, 30);
  about->Resize(100, 200);
  EXPECT_EQ(AsFake(about).rect(), (Rect{-15, 30, 100, 200}));
  EXPECT_EQ(AsFake(about).geometryLog(),
            (std::vector<Rect>{{-15, 30, 6225, 3900}, {-15, 30, 100, 200}}));
  about->Tag = "kept";
  EXPECT_EQ(AsFake(about).Tag, "kept");

  EXPECT_EQ(windows_.FindWindow("about"), &AsFake(about));
  // The record outlives the window: its options remain, its pointer becomes null, and the count of
  // created windows does not drop. A search by caption looks at live windows, so it finds the
  // second "about" once that exists.
  about.reset();
  auto again = Create(Named("about"));
  ASSERT_EQ(windows_.createdWindows().size(), 3u);
  EXPECT_TRUE(windows_.createdWindows()[0].destroyed);
  EXPECT_EQ(windows_.createdWindows()[0].window, nullptr);
  EXPECT_EQ(windows_.createdWindows()[0].options.caption, "about");
  EXPECT_FALSE(windows_.createdWindows()[2].destroyed);
  EXPECT_EQ(windows_.FindWindow("about"), &AsFake(again));
  EXPECT_EQ(windows_.liveWindows(), (std::vector<FakeWindow*>{&AsFake(chooser), &AsFake(again)}));
}

// Fixes the default colours that pixel tests compare against, and checks that a colour set by a
// test replaces its default.
TEST_F(WindowsTest, SystemColoursAreTheClassicSchemeAndSettable) {
  using platform::SystemColor;
  EXPECT_EQ(windows_.SystemColorOf(SystemColor::Menu), platform::Rgb(240, 240, 240));
  EXPECT_EQ(windows_.SystemColorOf(SystemColor::ButtonFace), platform::Rgb(236, 233, 216));
  EXPECT_EQ(windows_.SystemColorOf(SystemColor::ActiveCaption), platform::Rgb(153, 180, 209));
  EXPECT_EQ(windows_.SystemColorOf(SystemColor::Window), platform::kWhite);
  EXPECT_EQ(windows_.SystemColorOf(SystemColor::WindowText), platform::kBlack);
  windows_.SetSystemColor(SystemColor::Window, platform::Rgb(1, 2, 3));
  EXPECT_EQ(windows_.SystemColorOf(SystemColor::Window), platform::Rgb(1, 2, 3));
}

// DragBy takes pixels while windows are placed in twips, so a drag by (-10, 20) moves the window
// by (-150, 300). The pointer goes along by the same pixels, from (510, 40) to (500, 60), and
// before BeginDrag or after EndDrag the call is refused.
TEST_F(WindowsTest, FocusDragAndWindowEventsAreRecorded) {
  auto message = Create(Named("message", 7500, 480, 3345, 675));
  message->Show();
  EXPECT_FALSE(AsFake(message).DragBy(5, 5));  // no drag running
  message->BeginDrag();
  input_.MovePointer(510, 40);
  EXPECT_TRUE(AsFake(message).DragBy(-10, 20));
  EXPECT_EQ(message->Left(), 7500 - 150);
  EXPECT_EQ(message->Top(), 480 + 300);
  EXPECT_EQ(input_.pointer().x, 500);
  EXPECT_EQ(input_.pointer().y, 60);
  AsFake(message).EndDrag();
  EXPECT_EQ(AsFake(message).dragsBegun(), 1);
  EXPECT_FALSE(AsFake(message).DragBy(1, 1));

  message->TakeFocus();
  EXPECT_EQ(windows_.focusedWindow(), &AsFake(message));
  // Hiding a window takes the focus from it, but the count of requests is a history and keeps its
  // 1.
  message->Hide();
  EXPECT_EQ(windows_.focusedWindow(), nullptr);
  EXPECT_EQ(AsFake(message).focusRequests(), 1);

  std::vector<int> keys;
  int closes = 0;
  // A fired event returns whether a handler received it, so it is false until one is set, and
  // false again after the process has ended.
  EXPECT_FALSE(AsFake(message).FireCloseRequest());  // nobody listens
  message->onKeyDown = [&keys](int key) { keys.push_back(key); };
  message->onCloseRequest = [&closes] { ++closes; };
  EXPECT_TRUE(AsFake(message).FireKeyDown(platform::kKeyRight));
  EXPECT_TRUE(AsFake(message).FireCloseRequest());
  EXPECT_EQ(keys, std::vector<int>{platform::kKeyRight});
  EXPECT_EQ(closes, 1);

  FakeProcess process("/app", &clock_);
  process.ExitNow();
  EXPECT_FALSE(AsFake(message).FireKeyDown(platform::kKeyEnter));
  EXPECT_EQ(keys.size(), 1u);
}

// One event as a handler received it. The coordinates are compared exactly, which works because
// the tests use values a double holds exactly, such as 3.5.
struct PointerEvent {
  std::string kind;
  int button;
  double x;
  double y;
  bool operator==(const PointerEvent&) const = default;
};

std::ostream& operator<<(std::ostream& out, const PointerEvent& e) {
  return out << e.kind << "(" << e.button << ", " << e.x << ", " << e.y << ")";
}

// Sets all three pointer handlers so that they append to one list, which keeps their relative
// order. The list is held by reference and must live as long as events can arrive. A test that
// needs its own handler has to assign it after this call, or it would be overwritten.
void Record(platform::SurfaceView& view, std::vector<PointerEvent>& events) {
  view.onPointerDown = [&events](int b, double x, double y) {
    events.push_back({"down", b, x, y});
  };
  view.onPointerMove = [&events](int b, double x, double y) {
    events.push_back({"move", b, x, y});
  };
  view.onPointerUp = [&events](int b, double x, double y) { events.push_back({"up", b, x, y}); };
}

// Walks one view through the states that decide whether an event is delivered: hidden window,
// shown window, button held, drops refused or accepted, and window destroyed. Refused events
// return false and leave no entry in the list.
TEST_F(WindowsTest, SurfaceViewsReportEventsOnlyWhereTheUserCouldMakeThem) {
  platform::Surface picture;
  auto message = Create(Named("message", 7680, 480, 3345, 675));
  auto view = message->CreateSurfaceView(picture);
  view->SetBounds(0, 0, 3345, 675);
  std::vector<PointerEvent> events;
  Record(*view, events);
  FakeSurfaceView& fakeView = AsFake(view);
  EXPECT_EQ(&fakeView.surface(), &picture);

  EXPECT_FALSE(fakeView.FirePointerMove(0, 3, 4));  // the window is hidden
  message->Show();
  EXPECT_TRUE(fakeView.FirePointerMove(0, 3.5, 4));
  EXPECT_EQ(input_.pointer().x, 515);  // 7680 / 15 + 3.5, rounded down
  EXPECT_EQ(input_.pointer().y, 36);
  EXPECT_TRUE(fakeView.FirePointerDown(platform::kButtonLeft, 10, 10));
  // Hidden in the middle of a press, so that the next move and the release can arrive through the
  // capture alone; (-20, 90) also lies outside the view. Once the button is up, the hidden window
  // refuses moves again.
  message->Hide();
  // The pressed view keeps the pointer until the release.
  EXPECT_TRUE(fakeView.FirePointerMove(platform::kButtonLeft, -20, 90));
  EXPECT_TRUE(fakeView.FirePointerUp(platform::kButtonLeft, -20, 90));
  EXPECT_FALSE(fakeView.FirePointerMove(0, 1, 1));
  EXPECT_EQ(
      events,
      (std::vector<PointerEvent>{
          {"move", 0, 3.5, 4}, {"down", 1, 10, 10}, {"move", 1, -20, 90}, {"up", 1, -20, 90}}));

  // Shown again, so that the refusal of the first drop is due to the drop setting and not to a
  // hidden window.
  message->Show();
  std::vector<std::string> dropped;
  view->onDrop = [&dropped](const platform::DropData& data, double, double) {
    EXPECT_TRUE(data.hasFileList);
    dropped = data.files;
  };
  EXPECT_FALSE(fakeView.FireDropFiles({"/a"}, 5, 5));  // drops not accepted
  view->SetAcceptsDrops(true);
  EXPECT_TRUE(fakeView.FireDropFiles({"/a", "/b c"}, 5, 5));
  EXPECT_EQ(dropped, (std::vector<std::string>{"/a", "/b c"}));

  view->SetToolTip("/usr/bin/xterm");
  view->Refresh();
  view->Refresh();
  EXPECT_EQ(fakeView.toolTip(), "/usr/bin/xterm");
  EXPECT_EQ(fakeView.refreshCount(), 2);
  EXPECT_EQ(AsFake(message).views(), std::vector<FakeSurfaceView*>{&fakeView});

  // A view that outlives its window stays safe and delivers nothing.
  message.reset();
  EXPECT_EQ(fakeView.window(), nullptr);
  EXPECT_FALSE(fakeView.FirePointerDown(platform::kButtonLeft, 1, 1));
}

// The bar covers rows 0 to 31 across 960 pixels, and the menu lies below it, 209 pixels wide. The
// point (500, 40) is thus beside the menu and under the bar, on the desktop.
TEST_F(WindowsTest, TheMouseReachesTheViewOnTopAndKeepsThePressedOne) {
  platform::Surface barPicture;
  platform::Surface menuPicture;
  auto bar = Create(Named("bar", 0, 0, 14400, 480));
  auto menu = Create(Named("menu", 0, 480, 3135, 3840));
  auto barView = bar->CreateSurfaceView(barPicture);
  auto menuView = menu->CreateSurfaceView(menuPicture);
  barView->SetBounds(0, 0, 14400, 480);
  menuView->SetBounds(0, 0, 3135, 3840);
  std::vector<PointerEvent> barEvents;
  std::vector<PointerEvent> menuEvents;
  Record(*barView, barEvents);
  Record(*menuView, menuEvents);
  bar->SetTopmost(1);
  menu->SetTopmost(1);

  EXPECT_TRUE(mouse_.MoveTo(100, 10));
  EXPECT_TRUE(mouse_.MoveTo(100, 40));   // below the bar: the menu
  EXPECT_FALSE(mouse_.MoveTo(500, 40));  // the desktop
  EXPECT_FALSE(mouse_.Click());
  mouse_.MoveTo(300, 20);
  EXPECT_TRUE(mouse_.Press(platform::kButtonMiddle));
  EXPECT_EQ(mouse_.capture(), &AsFake(barView));
  EXPECT_TRUE(mouse_.MoveTo(90, 200));  // over the menu, still the bar's
  // The release belongs to the bar although the pointer is over the menu, and it ends the capture.
  // A toolkit grabs the pointer in the same way, so a handler that tracks a press can rely on
  // seeing its end.
  EXPECT_TRUE(mouse_.Release(platform::kButtonMiddle));
  EXPECT_EQ(mouse_.capture(), nullptr);
  EXPECT_EQ(barEvents, (std::vector<PointerEvent>{{"move", 0, 100, 10},
                                                  {"move", 0, 300, 20},
                                                  {"down", 4, 300, 20},
                                                  {"move", 4, 90, 200},
                                                  {"up", 4, 90, 200}}));
  // The menu starts at row 32, so screen row 40 is its row 8. Nothing from the captured move or
  // release may appear here.
  EXPECT_EQ(menuEvents, (std::vector<PointerEvent>{{"move", 0, 100, 8}}));
}

// Two presses whose release never comes back to the view: one opens a menu, the other hands the
// pointer to a window drag. Handlers must not wait for an up event in either case.
TEST_F(WindowsTest, APressThatOpensAMenuOrBeginsADragKeepsItsRelease) {
  platform::Surface barPicture;
  platform::Surface messagePicture;
  auto bar = Create(Named("bar", 0, 0, 14400, 480));
  auto message = Create(Named("message", 7680, 480, 3345, 675));
  auto barView = bar->CreateSurfaceView(barPicture);
  auto messageView = message->CreateSurfaceView(messagePicture);
  barView->SetBounds(0, 0, 14400, 480);
  messageView->SetBounds(0, 0, 3345, 675);
  bar->SetTopmost(1);
  message->SetTopmost(1);
  std::vector<PointerEvent> barEvents;
  Record(*barView, barEvents);
  // Replaces the recorder's handler and therefore logs the press itself before it opens the menu.
  // The menu has no script and is dismissed at once.
  barView->onPointerDown = [&](int button, double x, double y) {
    barEvents.push_back({"down", button, x, y});
    if (button == platform::kButtonRight) dialogs_.PopupMenu({"登録", "終了"});
  };
  messageView->onPointerDown = [&](int button, double, double) {
    if (button == platform::kButtonLeft) message->BeginDrag();
  };
  int messageMoves = 0;
  messageView->onPointerMove = [&messageMoves](int, double, double) { ++messageMoves; };

  mouse_.MoveTo(200, 10);
  EXPECT_TRUE(mouse_.Press(platform::kButtonRight));
  // The mouse sees that the dialog count rose during the press and drops the button, so the
  // Release that follows finds nothing held and returns false.
  EXPECT_EQ(mouse_.buttons(), 0);
  EXPECT_FALSE(mouse_.Release(platform::kButtonRight));
  EXPECT_EQ(barEvents, (std::vector<PointerEvent>{{"move", 0, 200, 10}, {"down", 2, 200, 10}}));
  EXPECT_EQ(dialogs_.popupMenus().size(), 1u);

  mouse_.MoveTo(520, 40);
  EXPECT_EQ(messageMoves, 1);
  EXPECT_TRUE(mouse_.Press(platform::kButtonLeft));
  EXPECT_TRUE(AsFake(message).dragging());
  mouse_.MoveTo(500, 100);
  mouse_.MoveTo(480, 130);
  // The two moves add up to 480 - 520 = -40 across and 130 - 40 = 90 down, in pixels, and 15 twips
  // to the pixel turn them into the window's offsets.
  EXPECT_EQ(message->Left(), 7680 - 40 * 15);
  EXPECT_EQ(message->Top(), 480 + 90 * 15);
  EXPECT_EQ(mouse_.position().x, 480);
  EXPECT_EQ(mouse_.position().y, 130);
  EXPECT_FALSE(mouse_.Release(platform::kButtonLeft));
  EXPECT_FALSE(AsFake(message).dragging());
  EXPECT_EQ(messageMoves, 1);  // the window manager had the moves
  mouse_.MoveTo(490, 140);     // the drag is over: the window stays
  EXPECT_EQ(message->Left(), 7680 - 40 * 15);
  // The dragged window now begins at pixel (472, 122), so (490, 140) lies on it and its view
  // receives an ordinary move again.
  EXPECT_EQ(messageMoves, 2);
}

// A dialog opened from an event handler blocks the timers just as one opened from a tick does.
// Time passes while it is showing, but the poll has to wait until the press handler has returned.
TEST_F(WindowsTest, NoTimerRunsWhileAHandlersDialogIsOpen) {
  platform::Surface picture;
  auto bar = Create(Named("bar", 0, 0, 14400, 480));
  auto view = bar->CreateSurfaceView(picture);
  view->SetBounds(0, 0, 14400, 480);
  bar->SetTopmost(1);
  std::vector<std::int64_t> polls;
  auto poll = windows_.CreateTimer(10, true, [&] { polls.push_back(clock_.now()); });
  view->onPointerDown = [&](int, double, double) {
    dialogs_.MessageBox("登録を削除しますか", "確認", MessageButtons::YesNo);
  };
  dialogs_.AnswerMessageBox([&](const FakeDialogs::MessageBoxCall&) {
    clock_.Advance(30);  // the user thinks it over
    return MessageAnswer::Yes;
  });
  mouse_.MoveTo(100, 10);
  EXPECT_TRUE(mouse_.Press());
  EXPECT_EQ(clock_.now(), 30);
  EXPECT_TRUE(polls.empty());
  // Advancing by 0 delivers the overdue poll once, at 30, and not three times for 10, 20 and 30.
  // The next one follows a full interval later, at 40.
  clock_.Advance(0);
  clock_.Advance(10);
  EXPECT_EQ(polls, (std::vector<std::int64_t>{30, 40}));
}

// A window with one control of each kind, as a window class builds them.
class ControlsTest : public WindowsTest {
 protected:
  // Runs before each test of this fixture. The window is left hidden, so a test has to call Show
  // before its controls react, and the controls outlive the factory that made them, which is
  // dropped here.
  void SetUp() override {
    window_ = Create(Named("設定＆ラローについて"));
    auto controls = window_->CreateControls();
    button_ = controls->CreateButton();
    check_ = controls->CreateCheckBox();
    combo_ = controls->CreateComboBox();
    files_ = controls->CreateFileList();
    text_ = controls->CreateTextBox();
    button_->SetText("了解 (&a)");
    check_->SetText("画像キャッシュ有効");
  }

  // Declared ahead of the controls, so that it is destroyed after them when the fixture goes.
  std::unique_ptr<platform::Window> window_;
  std::unique_ptr<platform::Button> button_;
  std::unique_ptr<platform::CheckBox> check_;
  std::unique_ptr<platform::ComboBox> combo_;
  std::unique_ptr<platform::FileList> files_;
  std::unique_ptr<platform::TextBox> text_;
};

// Separates what the user does from what the program does. Click is refused while the window is
// hidden, and a value set by the program changes the control without calling its handler.
TEST_F(ControlsTest, ClicksReachOnlyShownWindowsAndReportAsTheToolkitDoes) {
  int clicks = 0;
  button_->onClick = [&clicks] { ++clicks; };
  std::vector<bool> checkedInHandler;
  check_->onClick = [&] { checkedInHandler.push_back(check_->Checked()); };
  FakeButton* ok = AsFake(window_).FindButton("了解 (&a)");
  ASSERT_EQ(ok, &AsFake(button_));
  EXPECT_EQ(AsFake(window_).FindCheckBox("画像キャッシュ有効"), &AsFake(check_));

  EXPECT_FALSE(ok->Click());  // the window is still hidden
  window_->Show();
  EXPECT_TRUE(ok->Click());
  EXPECT_EQ(clicks, 1);

  check_->SetChecked(true);  // the program's own change reports nothing
  EXPECT_TRUE(checkedInHandler.empty());
  EXPECT_TRUE(AsFake(check_).Click());
  EXPECT_TRUE(AsFake(check_).Click());
  // The box starts checked, so two clicks give false and then true. The handler reads the state
  // itself, which proves that the box is switched before onClick is called.
  EXPECT_EQ(checkedInHandler, (std::vector<bool>{false, true}));

  text_->SetText("about");
  EXPECT_TRUE(AsFake(text_).TypeText("typed"));
  EXPECT_EQ(text_->Text(), "typed");
}

// The text of a combo box can be a caption, a typed word or a row's text, and only a chosen row
// gives an index. The index is -1 as long as none is chosen, so a handler outside onListChoice
// must check it before calling ItemData.
TEST_F(ControlsTest, AComboKeepsItsTextApartFromTheChosenRow) {
  std::vector<int> chosen;
  combo_->onListChoice = [&] { chosen.push_back(combo_->ItemData(combo_->ListIndex())); };
  for (auto [text, speed] : std::vector<std::pair<std::string, int>>{
           {"とても遅い", 1}, {"ゆっくり", 4}, {"普通", 8}, {"早い", 16}, {"即", 32}})
    combo_->AddItem(text, speed);
  combo_->SetText("出現スピード");
  EXPECT_EQ(combo_->ListIndex(), -1);
  window_->Show();

  EXPECT_TRUE(AsFake(combo_).ChooseRow("即"));
  EXPECT_EQ(combo_->Text(), "即");
  EXPECT_EQ(combo_->ListIndex(), 4);
  // The typed word equals the text of row 2, but typing selects nothing and even clears the row
  // chosen before.
  EXPECT_TRUE(AsFake(combo_).TypeText("普通"));  // typed, not chosen
  EXPECT_EQ(combo_->ListIndex(), -1);
  EXPECT_TRUE(AsFake(combo_).ChooseRow(1));
  combo_->SetText("ゆっくり");  // still that row's text
  EXPECT_EQ(combo_->ListIndex(), 1);
  EXPECT_FALSE(AsFake(combo_).ChooseRow(5));
  // The data of rows 4 and 1, the two accepted choices. Typing, SetText and the refused row 5 have
  // added nothing.
  EXPECT_EQ(chosen, (std::vector<int>{32, 4}));
  EXPECT_THROW(combo_->ItemData(5), std::out_of_range);
}

// The names tell the rules apart: the pattern ignores case, so A.SKIN matches, while c.skin.bak,
// the hidden file, the text file and the folder named like a skin are left out.
TEST_F(ControlsTest, AFileListShowsTheMatchingFilesOfARealFolder) {
  TempDir dir;
  for (const char* name : {"b.skin", "A.SKIN", "c.skin.bak", ".hidden.skin", "notes.txt"})
    ASSERT_TRUE(dir.Write(std::string("skins/") + name, "x"));
  ASSERT_TRUE(dir.MakeFolder("skins/folder.skin"));
  files_->SetFolder(dir.file("skins"), "*.skin");
  EXPECT_EQ(AsFake(files_).names(), (std::vector<std::string>{"A.SKIN", "b.skin"}));
  EXPECT_EQ(files_->ListIndex(), -1);

  std::vector<std::string> events;
  files_->onClick = [&] { events.push_back("click " + files_->Item(files_->ListIndex())); };
  files_->onDoubleClick = [&] { events.push_back("double " + files_->Item(files_->ListIndex())); };
  window_->Show();
  EXPECT_TRUE(AsFake(files_).ClickRow("b.skin"));
  EXPECT_TRUE(AsFake(files_).DoubleClickRow(0));
  EXPECT_FALSE(AsFake(files_).ClickRow("missing.skin"));
  // A double click is reported as a click and then a double click, as a toolkit does it, so a
  // click handler runs first and already sees the new row.
  EXPECT_EQ(events, (std::vector<std::string>{"click b.skin", "click A.SKIN", "double A.SKIN"}));
  EXPECT_THROW(files_->Item(2), std::out_of_range);

  // The list is what the folder held when it was read.
  ASSERT_TRUE(dir.Write("skins/new.skin", "x"));
  EXPECT_EQ(files_->Count(), 2);
  // Setting the same folder again is what reads it anew. A folder that does not exist gives an
  // empty list and no error.
  files_->SetFolder(dir.file("skins"), "*.skin");
  EXPECT_EQ(files_->Count(), 3);
  files_->SetFolder(dir.file("absent"), "*.skin");
  EXPECT_EQ(files_->Count(), 0);
}

// The handler destroys the button that is calling it and then the window. It goes on running after
// the button is gone, so Click has to call a copy of onClick and must not touch the button
// afterwards.
TEST_F(ControlsTest, AHandlerMayCloseTheWindowThatHoldsItsControl) {
  window_->Show();
  int clicks = 0;
  button_->onClick = [&] {
    ++clicks;
    button_.reset();
    window_.reset();
  };
  // Taken before the click because the handler resets button_. The reference dangles once Click
  // has returned and must not be used again.
  FakeButton& ok = AsFake(button_);
  EXPECT_TRUE(ok.Click());
  EXPECT_EQ(clicks, 1);
  EXPECT_TRUE(windows_.createdWindows()[0].destroyed);
  // A control left behind by its window can no longer be used.
  EXPECT_EQ(AsFake(check_).window(), nullptr);
  EXPECT_FALSE(AsFake(check_).Click());
}

// Checks that the three services record requests instead of carrying them out: nothing is started,
// played or ended for real. A refused Open is logged like a successful one, so a test can check
// what was tried.
TEST(FakeServices, ShellSoundAndProcessRecordWhatTheProgramAsks) {
  TempDir dir;
  ASSERT_TRUE(dir.Write("tool", "#!"));
  FakeClock clock;
  FakeShell shell;
  EXPECT_TRUE(shell.Open(dir.file("tool"), {"/tmp/a b.txt"}));
  shell.SetOpenResult(false);
  EXPECT_FALSE(shell.Open("", {}));
  ASSERT_EQ(shell.opens().size(), 2u);
  EXPECT_EQ(shell.opens()[0].file, dir.file("tool"));
  EXPECT_EQ(shell.opens()[0].parameters, std::vector<std::string>{"/tmp/a b.txt"});
  // An existing path is its own short name, and a missing or empty one gives an empty string.
  EXPECT_EQ(shell.ShortPathName(dir.file("tool")), dir.file("tool"));
  EXPECT_EQ(shell.ShortPathName(dir.file("missing")), "");
  EXPECT_EQ(shell.ShortPathName(""), "");

  FakeSound sound(&clock);
  bool existedWhilePlaying = false;
  // The hook runs inside Play, so a test can look at the state of things while the sound would be
  // playing, here whether a file still exists.
  sound.onPlay = [&](const FakeSound::PlayCall& call) {
    existedWhilePlaying = dir.Exists("tool");
    EXPECT_EQ(call.mode, platform::SoundMode::Wait);
  };
  clock.Advance(40);
  sound.Play(dir.file("noroi.wav"), platform::SoundMode::Wait);
  ASSERT_EQ(sound.plays().size(), 1u);
  EXPECT_EQ(sound.plays()[0].path, dir.file("noroi.wav"));
  EXPECT_EQ(sound.plays()[0].atMs, 40);
  EXPECT_TRUE(existedWhilePlaying);

  FakeProcess process(dir.path(), &clock);
  EXPECT_EQ(process.AppPath(), dir.path());
  EXPECT_FALSE(process.Terminate());  // nobody listens yet
  int terminations = 0;
  // Terminate asks through this handler and reports whether it was called. As the handler ends the
  // process, the second request is refused and the exit is counted once.
  process.onTerminate = [&] {
    ++terminations;
    process.ExitNow();
  };
  EXPECT_TRUE(process.Terminate());
  EXPECT_FALSE(process.Terminate());  // the process is gone
  EXPECT_EQ(terminations, 1);
  EXPECT_EQ(process.exitCount(), 1);
  EXPECT_TRUE(clock.halted());
}

// The cursor belongs to the surface, so the two surfaces advance independently although they share
// one renderer: the banner goes from 15 to 27 with a 12-pixel line, and the menu from 0 to 16 with
// its 12-point font.
TEST(FakeTextRenderer, LogsEveryPrintAndMovesTheCursorToTheNextLine) {
  FakeTextRenderer text;
  platform::Surface banner;
  platform::Surface menu;
  banner.SetForeColor(platform::kWhite);
  banner.SetCurrentX(25);
  banner.SetCurrentY(15);
  text.Print(banner, "めんどるラdaze、らろー");
  EXPECT_EQ(banner.CurrentX(), 0);
  EXPECT_EQ(banner.CurrentY(), 15 + 12);
  // Taken after the first print, so the query with this mark leaves that one out and still finds
  // the later print on the same surface.
  const std::size_t mark = text.mark();
  menu.SetTextFont({"ＭＳ Ｐゴシック", 12});
  text.Print(menu, "終了");
  text.Print(banner, "「edit.exe」");
  EXPECT_EQ(menu.CurrentY(), 16);

  EXPECT_EQ(text.TextsOn(banner),
            (std::vector<std::string>{"めんどるラdaze、らろー", "「edit.exe」"}));
  EXPECT_EQ(text.TextsOn(banner, mark), std::vector<std::string>{"「edit.exe」"});
  const auto first = text.PrintsOn(banner)[0];
  EXPECT_EQ(first.x, 25);
  EXPECT_EQ(first.y, 15);
  EXPECT_EQ(first.color, platform::kWhite);
  EXPECT_EQ(text.PrintsOn(menu)[0].font.face, "ＭＳ Ｐゴシック");
  EXPECT_EQ(FakeTextRenderer::CodePoints("めんどるラdaze、らろー"), 13);
  // The literal is split because "\xffb" would be read as one longer hex escape. The byte 0xFF
  // cannot begin a UTF-8 sequence and counts as a code point of its own, hence 3.
  EXPECT_EQ(FakeTextRenderer::CodePoints("a\xff"
                                         "b"),
            3);
}

// The table covers the ways an icon is decided: an existing file, a missing one, an existing one
// registered as having none, the empty path, and a registered path that need not exist.
TEST(FakeIcons, OnlyExistingOrRegisteredPathsHaveIcons) {
  TempDir dir;
  ASSERT_TRUE(dir.Write("present", ""));
  ASSERT_TRUE(dir.Write("silent", ""));
  FakeIcons icons;
  icons.SetNoIcon(dir.file("silent"));
  icons.SetIcon("C:\\Tools\\edit.exe", platform::Rgb(10, 20, 30));
  platform::Surface bar;
  struct Case {
    std::string path;
    bool hasIcon;
  } cases[] = {{dir.file("present"), true},
               {dir.file("missing"), false},
               {dir.file("silent"), false},
               {"", false},
               {"C:\\Tools\\edit.exe", true}};
  for (const Case& c : cases) EXPECT_EQ(icons.DrawIcon(bar, 96, 0, c.path), c.hasIcon) << c.path;
  ASSERT_EQ(icons.lookups().size(), 5u);
  EXPECT_EQ(icons.lookups()[0].x, 96);
  EXPECT_EQ(icons.lookups()[0].surface, &bar);
  // Drawn says that an icon was found for the path. It does not promise a visible pixel, since
  // drawing is clipped to the surface.
  EXPECT_TRUE(icons.lookups()[0].drawn);
  EXPECT_FALSE(icons.lookups()[1].drawn);
  EXPECT_EQ(icons.LookupsOf(dir.file("present")), 1u);

  // The colour depends on nothing but the path, so a test can compute what to look for. One
  // character more at the end is enough here to give another colour.
  const platform::Color color = FakeIcons::ColorFor("/usr/bin/xterm");
  EXPECT_EQ(color, FakeIcons::ColorFor("/usr/bin/xterm"));
  EXPECT_NE(color, FakeIcons::ColorFor("/usr/bin/xterm2"));
  for (int channel : {platform::RedOf(color), platform::GreenOf(color), platform::BlueOf(color)}) {
    EXPECT_GE(channel, 40);
    EXPECT_LE(channel, 199);
  }
}

// The inner block ends the life of the folder while the test goes on; the path is copied out
// beforehand so that its absence can be checked. The nested file shows that removal goes through
// subfolders.
TEST(TempDir, IsFreshAndRemovedWithEverythingInIt) {
  std::string path;
  {
    TempDir dir;
    path = dir.path();
    EXPECT_TRUE(dir.Exists(""));
    EXPECT_FALSE(dir.Exists("ralo.ini"));
    ASSERT_TRUE(dir.Write("skins/deep/x.skin", "title"));
    EXPECT_EQ(dir.Read("skins/deep/x.skin"), "title");
    // Forward slashes in a relative name become the platform's separator, so tests can write names
    // one way everywhere.
    EXPECT_EQ(dir.file("ralo.ini"), path + platform::kPathSeparator + "ralo.ini");
    EXPECT_EQ(dir.file("skins/x.skin"),
              path + platform::kPathSeparator + "skins" + platform::kPathSeparator + "x.skin");
    // Two folders alive at the same time must differ, or tests would see each other's files.
    TempDir other;
    EXPECT_NE(other.path(), path);
  }
  EXPECT_FALSE(platform::FileExists(path));
}

}  // namespace
}  // namespace fake

namespace fake {
namespace {

using platform::Color;
using platform::Surface;

// The second character takes three bytes in UTF-8. Counted as bytes, b would stand at 10 + 6 * 5 =
// 40 and not at 28. The start 10.4 is rounded to column 10.
TEST(FakeTextRenderer, LeavesOneStrokePerCodePointInTheForeColour) {
  Surface banner(80, 30, platform::kWhite);
  banner.Cls();
  banner.SetForeColor(platform::kBlack);
  banner.SetCurrentX(10.4);
  banner.SetCurrentY(5);
  FakeTextRenderer text;
  text.Print(banner, "aあ b");  // strokes at 10, 16 and 28; the space has none

  for (int x = 0; x < 40; ++x) {
    const bool stroke = x == 10 || x == 16 || x == 28;
    for (int y = 0; y < 14; ++y) {
      const bool ink = stroke && y >= 5 && y <= 10;
      EXPECT_EQ(banner.Pixel(x, y), ink ? platform::kBlack : platform::kWhite)
          << "x " << x << ", y " << y;
    }
  }
  // The first print left the cursor at 5 + 12 = 17, so the stroke covers rows 17 to 22. The second
  // letter would stand at column 84, outside the 80 pixels, and is dropped.
  banner.SetCurrentX(78);
  text.Print(banner, "abc");  // on the next line, cut at the right edge
  EXPECT_EQ(banner.Pixel(78, 17), platform::kBlack);
  EXPECT_EQ(banner.Pixel(78, 22), platform::kBlack);
  EXPECT_EQ(banner.Pixel(78, 23), platform::kWhite);
}

// Outlined text is printed four times in black, shifted by one pixel each way, and then in white
// on top. The white pass has to come last, as the shifted black strokes would cover most of it.
TEST(FakeTextRenderer, OutlinedPrintsShowAsWhiteStrokesEdgedInBlack) {
  Surface banner(60, 40, platform::kWhite);
  banner.Cls();
  FakeTextRenderer text;
  const struct {
    double x, y;
    Color color;
  } passes[] = {{25, 16, platform::kBlack},
                {25, 14, platform::kBlack},
                {26, 15, platform::kBlack},
                {24, 15, platform::kBlack},
                {25, 15, platform::kWhite}};
  for (const auto& pass : passes) {
    // The position is set anew for each pass because Print moves the cursor to the start of the
    // next line.
    banner.SetForeColor(pass.color);
    banner.SetCurrentX(pass.x);
    banner.SetCurrentY(pass.y);
    text.Print(banner, "x");
  }
  for (int y = 15; y <= 20; ++y) {
    EXPECT_EQ(banner.Pixel(24, y), platform::kBlack) << y;
    EXPECT_EQ(banner.Pixel(26, y), platform::kBlack) << y;
  }
  // Shifted up and down, the black strokes span rows 14 to 19 and 16 to 21. The white one covers
  // 15 to 20, which leaves one black pixel at either end.
  EXPECT_EQ(banner.Pixel(25, 14), platform::kBlack);
  EXPECT_EQ(banner.Pixel(25, 21), platform::kBlack);
  EXPECT_EQ(banner.Pixel(25, 17), platform::kWhite);
  EXPECT_EQ(text.prints().size(), 5u);
}

// The background colour must show through the border, so each pixel around the icon is checked as
// well. Placed at x = 64, the opaque square reaches from 64 + 2 to 64 + 29, that is 66 to 93.
TEST(FakeIcons, DrawsAnOpaqueSquareInsideATransparentBorder) {
  const Color menu = FakeWindowSystem::kMenuColor;
  Surface bar(100, 40, menu);
  bar.Cls();
  FakeIcons icons;
  const Color icon = platform::Rgb(10, 120, 60);
  icons.SetIcon("/apps/edit", icon);
  ASSERT_TRUE(icons.DrawIcon(bar, 64, 0, "/apps/edit"));
  for (int y = 0; y < 40; ++y) {
    for (int x = 60; x < 100; ++x) {
      const bool inner = x >= 66 && x <= 93 && y >= 2 && y <= 29;
      EXPECT_EQ(bar.Pixel(x, y), inner ? icon : menu) << "x " << x << ", y " << y;
    }
  }

  // A copy of the whole surface, to prove that a refused icon changes no pixel anywhere.
  const Surface before = bar;
  EXPECT_FALSE(icons.DrawIcon(bar, 0, 0, "/no/such/file"));
  EXPECT_EQ(bar, before);
  // At (90, 20) the square would run to (119, 49). The surface ends at (99, 39), so its last pixel
  // is still coloured and the rest is cut off.
  ASSERT_TRUE(icons.DrawIcon(bar, 90, 20, "/apps/edit"));  // clipped
  EXPECT_EQ(bar.Pixel(99, 39), icon);
}

// The two bad files fail at different points: logo.gif does not begin with "BM" and is never
// decoded, while broken.bmp passes that check and is turned down by the decoder.
TEST(FakePictures, LoadsBitmapsAndRegisteredPicturesOnly) {
  TempDir dir;
  Surface bar(40, 32, platform::kWhite);
  bar.Cls();
  bar.Line(0, 0, 40, 32, platform::Rgb(200, 10, 10));
  ASSERT_TRUE(dir.Write("0.bmp", platform::EncodeBmp(bar)));
  ASSERT_TRUE(dir.Write("logo.gif", "GIF89a......"));
  ASSERT_TRUE(dir.Write("broken.bmp", "BM not really"));
  Surface mascot(45, 45, platform::Rgb(1, 2, 3));
  mascot.Cls();
  FakePictures pictures;
  // No file exists at this path, so the picture can come from the registration alone, and loading
  // it fails once it is unregistered.
  pictures.Register(dir.file("moji.gif"), mascot);

  std::optional<Surface> loaded = pictures.LoadPicture(dir.file("0.bmp"));
  ASSERT_TRUE(loaded.has_value());
  EXPECT_EQ(*loaded, bar);
  std::optional<Surface> registered = pictures.LoadPicture(dir.file("moji.gif"));
  ASSERT_TRUE(registered.has_value());
  EXPECT_EQ(*registered, mascot);
  EXPECT_FALSE(pictures.LoadPicture(dir.file("logo.gif")).has_value());
  EXPECT_FALSE(pictures.LoadPicture(dir.file("broken.bmp")).has_value());
  EXPECT_FALSE(pictures.LoadPicture(dir.file("1.bmp")).has_value());
  pictures.Unregister(dir.file("moji.gif"));
  EXPECT_FALSE(pictures.LoadPicture(dir.file("moji.gif")).has_value());

  std::vector<bool> outcomes;
  for (const auto& load : pictures.loads()) outcomes.push_back(load.loaded);
  // One entry per call in the order made, with the failures included; the last is the path that
  // loaded before Unregister.
  EXPECT_EQ(outcomes, (std::vector<bool>{true, true, false, false, false, false}));
  EXPECT_EQ(pictures.loads()[0].path, dir.file("0.bmp"));
}

// A view shows a copy taken at Refresh, not the live surface. Code that draws and forgets to
// refresh therefore fails a test on shown(), as the user would not see the change either.
TEST(FakeSurfaceView, ShowsTheImageOfTheLastRefresh) {
  FakeClock clock;
  FakeInput input;
  FakeWindowSystem windows(clock, input);
  auto window = windows.CreateWindow({});
  Surface picture(10, 10, platform::kWhite);
  picture.Cls();
  auto view = window->CreateSurfaceView(picture);
  EXPECT_EQ(AsFake(view).shown().Width(), 0);
  view->Refresh();
  picture.SetPixel(3, 3, platform::kBlack);
  EXPECT_EQ(AsFake(view).shown().Pixel(3, 3), platform::kWhite);
  view->Refresh();
  EXPECT_EQ(AsFake(view).shown(), picture);
}

// Compares addresses, not values: the platform must refer to the same fakes the accessors return,
// or a test would drive one object while the program talks to another.
TEST(FakePlatform, WiresEveryServiceTogether) {
  TempDir dir;
  FakePlatform os(dir.path(), 1366, 768);
  platform::Platform& p = os.platform();
  EXPECT_EQ(p.screen.WidthTwips(), 1366 * 15);
  EXPECT_EQ(p.screen.HeightTwips(), 768 * 15);
  EXPECT_EQ(p.process.AppPath(), dir.path());
  EXPECT_EQ(&p.windows, &os.windows());
  EXPECT_EQ(&p.clock, &os.clock());
  EXPECT_EQ(&p.input, &os.input());
  EXPECT_EQ(&p.text, &os.text());
  EXPECT_EQ(&p.pictures, &os.pictures());
  EXPECT_EQ(&p.icons, &os.icons());
  EXPECT_EQ(&p.dialogs, &os.dialogs());
  EXPECT_EQ(&p.shell, &os.shell());
  EXPECT_EQ(&p.sound, &os.sound());

  // A bar with a poll, as the launcher builds one.
  Surface picture(1302, 32, platform::kWhite);
  platform::WindowOptions options;
  // The bar is as large as its picture, 1302 by 32 pixels, converted to twips at 15 to the pixel.
  options.width = 1302 * 15;
  options.height = 480;
  auto bar = p.windows.CreateWindow(options);
  auto view = bar->CreateSurfaceView(picture);
  view->SetBounds(0, 0, options.width, options.height);
  std::vector<platform::Point> polled;
  auto poll = p.windows.CreateTimer(10, true, [&] { polled.push_back(p.input.CursorPos()); });
  int presses = 0;
  view->onPointerDown = [&](int button, double, double) {
    ++presses;
    if (button == platform::kButtonRight) p.dialogs.PopupMenu({"登録", "終了"});
  };
  bar->SetTopmost(1);

  // Moves take no time, so a poll sees the pointer where it stands when the clock reaches the
  // tick: one reading at 10 and one at 20.
  os.mouse().MoveTo(700, 5);
  os.clock().Advance(10);
  os.mouse().MoveTo(710, 40);
  os.clock().Advance(10);
  ASSERT_EQ(polled.size(), 2u);
  EXPECT_EQ(polled[1].x, 710);
  EXPECT_EQ(polled[1].y, 40);

  os.mouse().MoveTo(100, 10);
  EXPECT_TRUE(os.mouse().Click(platform::kButtonRight));
  ASSERT_EQ(os.dialogs().popupMenus().size(), 1u);
  EXPECT_EQ(os.dialogs().popupMenus()[0].pointer.x, 100);

  p.sound.Play(p.process.AppPath() + "/noroi.wav", platform::SoundMode::Wait);
  ASSERT_FALSE(os.sound().plays().empty());
  // The clock has advanced twice by 10, and the sound takes its time from that same clock.
  EXPECT_EQ(os.sound().plays().back().atMs, 20);
  // Ended through the platform interface, as the program would do it, and the effect is then
  // checked on the clock and the mouse: no further poll, and no press delivered.
  p.process.ExitNow();
  os.clock().Advance(1000);
  EXPECT_EQ(polled.size(), 2u);
  EXPECT_FALSE(os.mouse().Click());
  EXPECT_EQ(presses, 1);
  EXPECT_FALSE(os.process().Terminate());
}

}  // namespace
}  // namespace fake
