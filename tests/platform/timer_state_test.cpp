// SPDX-License-Identifier: MIT
// The timer state every backend keeps: what its own timer must do after
// each step, and the old schedule a woken timer resumes on.
#include "platform/timer_state.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>
#include <optional>
#include <ostream>
#include <vector>

namespace platform {

std::ostream& operator<<(std::ostream& out, const TimerCommand& command) {
  switch (command.kind) {
    case TimerCommand::Kind::None:
      return out << "none";
    case TimerCommand::Kind::Start:
      return out << "start " << command.milliseconds << " ms";
    case TimerCommand::Kind::Stop:
      return out << "stop";
  }
  return out;
}

namespace {

using namespace std::chrono_literals;
using std::chrono::microseconds;

TimerState::TimePoint At(microseconds since) {
  return TimerState::TimePoint(since);
}

constexpr TimerCommand kNone{};
constexpr TimerCommand kStop{TimerCommand::Kind::Stop};
constexpr TimerCommand Start(int milliseconds) {
  return {TimerCommand::Kind::Start, milliseconds};
}

enum class Op { Enable, Disable, SetInterval, Sleep, Wake, WakeWithTickDueNowPending, Tick };

struct Step {
  Op op;
  microseconds at;
  TimerCommand command;
  std::int64_t skipped = 0;  // Wake
  int interval = 0;          // SetInterval
};

struct Case {
  const char* name;
  int interval;
  std::vector<Step> steps;
  bool enabled, asleep, running;
};

TEST(TimerState, EachStepTellsTheBackendsTimerWhatToDo) {
  const Case cases[] = {
      {"enabling starts the interval, once",
       20,
       {{Op::Enable, 0ms, Start(20)},
        {Op::Enable, 5ms, kNone},
        {Op::Disable, 7ms, kStop},
        {Op::Disable, 8ms, kNone}},
       false,
       false,
       false},
      {"interval 0 keeps an enabled timer stopped",
       0,
       {{Op::Enable, 0ms, kNone},
        {Op::SetInterval, 3ms, Start(15), 0, 15},
        {Op::SetInterval, 4ms, kStop, 0, 0},
        {Op::Sleep, 5ms, kNone}},
       true,
       false,
       false},
      {"a disabled timer starts on its newest interval",
       20,
       {{Op::SetInterval, 0ms, kNone, 0, 30}, {Op::Enable, 1ms, Start(30)}},
       true,
       false,
       true},
      {"setting the interval it has starts it afresh",
       20,
       {{Op::Enable, 0ms, Start(20)}, {Op::SetInterval, 9ms, Start(20), 0, 20}},
       true,
       false,
       true},
      {"a woken timer resumes on the old schedule, then on its interval",
       20,
       {{Op::Enable, 0ms, Start(20)},
        {Op::Sleep, 5ms, kStop},
        {Op::Wake, 47ms, Start(13), 2},
        {Op::Tick, 60ms, Start(20)},
        {Op::Tick, 80ms, kNone}},
       true,
       false,
       true},
      {"the schedule runs from the last tick, late or not",
       20,
       {{Op::Enable, 0ms, Start(20)},
        {Op::Tick, 20ms, kNone},
        {Op::Tick, 41ms, kNone},
        {Op::Sleep, 50ms, kStop},
        {Op::Wake, 100ms, Start(1), 2}},
       true,
       false,
       true},
      {"woken at a moment of the schedule, its tick counts as skipped",
       20,
       {{Op::Enable, 0ms, Start(20)}, {Op::Sleep, 0ms, kStop}, {Op::Wake, 40ms, Start(20), 2}},
       true,
       false,
       true},
      {"a tick due at the moment of waking and still to come is not skipped",
       20,
       {{Op::Enable, 0ms, Start(20)},
        {Op::Sleep, 1ms, kStop},
        {Op::WakeWithTickDueNowPending, 40ms, Start(0), 1},
        {Op::Tick, 40ms, Start(20)}},
       true,
       false,
       true},
      {"woken before its first moment, it skipped nothing",
       20,
       {{Op::Enable, 0ms, Start(20)},
        {Op::Sleep, 3ms, kStop},
        {Op::WakeWithTickDueNowPending, 19ms, Start(1), 0},
        {Op::Wake, 19ms, kNone, 0}},
       true,
       false,
       true},
      {"the delay to the next moment is cut to whole milliseconds",
       20,
       {{Op::Enable, 0ms, Start(20)}, {Op::Sleep, 1ms, kStop}, {Op::Wake, 29'500us, Start(10), 1}},
       true,
       false,
       true},
      {"sleeping again and enabling keep a sleep",
       10,
       {{Op::Enable, 0ms, Start(10)},
        {Op::Sleep, 1ms, kStop},
        {Op::Sleep, 2ms, kNone},
        {Op::Enable, 3ms, kNone}},
       true,
       true,
       false},
      {"disabling ends a sleep, and waking then does nothing",
       20,
       {{Op::Enable, 0ms, Start(20)},
        {Op::Sleep, 1ms, kStop},
        {Op::Disable, 2ms, kNone},
        {Op::Wake, 50ms, kNone, 0},
        {Op::Enable, 60ms, Start(20)}},
       true,
       false,
       true},
      {"setting the interval ends a sleep with a fresh interval",
       20,
       {{Op::Enable, 0ms, Start(20)},
        {Op::Sleep, 1ms, kStop},
        {Op::SetInterval, 7ms, Start(50), 0, 50},
        {Op::Wake, 100ms, kNone, 0},
        {Op::Tick, 107ms, kNone}},
       true,
       false,
       true},
      {"a sleep before the resuming tick keeps the old schedule",
       20,
       {{Op::Enable, 0ms, Start(20)},
        {Op::Sleep, 5ms, kStop},
        {Op::Wake, 47ms, Start(13), 2},
        {Op::Sleep, 50ms, kStop},
        {Op::Wake, 75ms, Start(5), 1},
        {Op::Tick, 80ms, Start(20)}},
       true,
       false,
       true},
      {"restarted while resuming, it resumes nothing any more",
       20,
       {{Op::Enable, 0ms, Start(20)},
        {Op::Sleep, 1ms, kStop},
        {Op::Wake, 47ms, Start(13), 2},
        {Op::Disable, 50ms, kStop},
        {Op::Enable, 55ms, Start(20)},
        {Op::Tick, 75ms, kNone}},
       true,
       false,
       true},
      {"a disabled timer neither sleeps nor wakes",
       20,
       {{Op::Sleep, 0ms, kNone}, {Op::Wake, 30ms, kNone, 0}},
       false,
       false,
       false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TimerState state(c.interval);
    for (std::size_t i = 0; i < c.steps.size(); ++i) {
      const Step& step = c.steps[i];
      SCOPED_TRACE(testing::Message() << "step " << i);
      const TimerState::TimePoint now = At(step.at);
      switch (step.op) {
        case Op::Enable:
          EXPECT_EQ(state.SetEnabled(true, now), step.command);
          break;
        case Op::Disable:
          EXPECT_EQ(state.SetEnabled(false, now), step.command);
          break;
        case Op::SetInterval:
          EXPECT_EQ(state.SetInterval(step.interval, now), step.command);
          break;
        case Op::Sleep:
          EXPECT_EQ(state.Sleep(), step.command);
          break;
        case Op::Wake:
        case Op::WakeWithTickDueNowPending: {
          const TimerState::Woken woken = state.Wake(now, step.op != Op::Wake);
          EXPECT_EQ(woken.command, step.command);
          EXPECT_EQ(woken.skipped, step.skipped);
          break;
        }
        case Op::Tick:
          EXPECT_EQ(state.Ticked(now), step.command);
          break;
      }
    }
    EXPECT_EQ(state.Enabled(), c.enabled);
    EXPECT_EQ(state.Asleep(), c.asleep);
    EXPECT_EQ(state.Running(), c.running);
  }
}

// A timer of the kind every backend has, driven by the commands: started,
// it ticks every period from then on.
struct DrivenTimer {
  explicit DrivenTimer(int interval) : state(interval) {}

  void Apply(const TimerCommand& command, std::int64_t now) {
    if (command.kind == TimerCommand::Kind::Start) {
      period = command.milliseconds;
      due = now + period;
    } else if (command.kind == TimerCommand::Kind::Stop) {
      due.reset();
    }
  }
  void RunUntil(std::int64_t end) {
    while (due && *due <= end) {
      const std::int64_t now = *due;
      due = now + period;
      ticks.push_back(now);
      Apply(state.Ticked(At(std::chrono::milliseconds(now))), now);
    }
  }

  TimerState state;
  std::optional<std::int64_t> due;
  int period = 0;
  std::vector<std::int64_t> ticks;
};

TEST(TimerState, AWokenTimerTicksWhereItWouldHaveTickedHadItNeverSlept) {
  // Every moment of the 20-ms schedule up to the end is either ticked or
  // counted as skipped, and the ticks after waking fall on the schedule.
  struct Sleep {
    std::int64_t from, to;
  };
  const Sleep sleeps[] = {{5, 47}, {20, 40}, {33, 33}, {0, 139}, {59, 61}, {1, 19}};
  constexpr int kInterval = 20;
  constexpr std::int64_t kEnd = 300;
  for (const Sleep& s : sleeps) {
    SCOPED_TRACE(testing::Message() << "asleep " << s.from << " to " << s.to << " ms");
    DrivenTimer timer(kInterval);
    timer.Apply(timer.state.SetEnabled(true, At(0ms)), 0);
    timer.RunUntil(s.from);
    timer.Apply(timer.state.Sleep(), s.from);
    const TimerState::Woken woken = timer.state.Wake(At(std::chrono::milliseconds(s.to)));
    timer.Apply(woken.command, s.to);
    timer.RunUntil(kEnd);

    std::vector<std::int64_t> expected;
    for (std::int64_t moment = kInterval; moment <= kEnd; moment += kInterval)
      if (moment <= s.from || moment > s.to) expected.push_back(moment);
    EXPECT_EQ(timer.ticks, expected);
    EXPECT_EQ(woken.skipped, s.to / kInterval - s.from / kInterval);
  }
}

}  // namespace
}  // namespace platform
