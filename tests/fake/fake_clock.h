// SPDX-License-Identifier: MIT
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <utility>
#include <vector>

#include "platform/process.h"
#include "platform/timer_state.h"
#include "platform/window.h"

namespace fake {

class FakeTimer;

// Simulated time for the launcher's timers: nothing runs until the test
// advances the clock, and then every tick runs at its own due time, so a
// test steps through 10-ms polls and 1-ms collapse polls exactly as the
// real timers would interleave them, without sleeping.
//
// Rules:
// - An enabled timer with interval n (ms) is due n ms after it was enabled
//   (or created enabled, or last ticked, or its interval was set).
// - Advance fires every due tick up to the target time in time order; two
//   ticks due at the same moment run in the order the timers were created.
// - Within a tick, now() is that tick's due time. A tick may enable,
//   disable or re-interval any timer, itself included; the next tick is
//   chosen afresh after each one. A timer enabled during a tick is due one
//   interval after that tick's time.
// - A timer whose interval is 0 or less never fires (as a classic form
//   timer with Interval 0), even while enabled.
// - After Halt() (which Process::ExitNow calls) nothing fires any more;
//   time still moves.
// - No timer runs during another handler: every event the fakes deliver
//   (a tick, a pointer, key, drop or close event, a control's click, the
//   session's end) runs inside a HandlerScope. Time advanced from within
//   one (say by a dialog script while a confirmation box is open) passes,
//   but the ticks that fall due wait; the next Advance or Step made
//   outside every handler (or the rest of the Advance that ran the tick)
//   fires each overdue timer once, late, at the current time, in the
//   order they fell due, as a desktop toolkit coalesces missed timer
//   events.
// - An asleep timer (Timer::Sleep) does not fire; its ticks still fall due
//   on its schedule and count as passed, in the order above, so Wake
//   resumes it at the tick it would have fired next.
// - When the outermost handler has returned, the after-handlers hook runs
//   (WindowSystem::onHandlerDone). Advance and Step run it first, too:
//   test code that changes the launcher between steps stands for a
//   handler of the program.
// - Before the outermost handler runs, the before-handlers hook runs
//   (WindowSystem::onHandlerStart); Advance, Step and AdvanceUntil run it
//   last, too, as test code reading the launcher between steps stands for
//   a handler.
class FakeClock : public platform::Clock {
 public:
  FakeClock() = default;
  FakeClock(const FakeClock&) = delete;
  FakeClock& operator=(const FakeClock&) = delete;
  ~FakeClock() override;

  // Milliseconds since the fake's start.
  std::int64_t now() const { return now_; }

  // Moves time forward by ms, firing every tick that falls due up to and
  // including the new time (none inside a handler).
  void Advance(std::int64_t ms);
  // Advances to the next due tick and fires it alone. False, with time
  // unchanged, when no timer is due any more (none enabled, or halted), or
  // inside a handler.
  bool Step();
  // Steps tick by tick until done() holds (checked before each tick) or
  // limitMs have passed; then returns done(). Time stops at the tick that
  // made done() true, or at now + limitMs.
  bool AdvanceUntil(const std::function<bool()>& done, std::int64_t limitMs);
  // When the next tick is due, or nothing when no timer will fire.
  std::optional<std::int64_t> NextDue() const;

  void Halt() { halted_ = true; }
  bool halted() const { return halted_; }
  bool inHandler() const { return handlerDepth_ > 0; }

  // Marks a handler running for as long as it lives.
  class HandlerScope {
   public:
    explicit HandlerScope(FakeClock& clock) : clock_(clock) {
      if (clock_.handlerDepth_++ == 0) clock_.HandlersStart();
    }
    ~HandlerScope() {
      if (--clock_.handlerDepth_ == 0) clock_.HandlersDone();
    }
    HandlerScope(const HandlerScope&) = delete;
    HandlerScope& operator=(const HandlerScope&) = delete;

   private:
    FakeClock& clock_;
  };

  // platform::Clock. Starts at 10:00:00 and runs with the simulated time,
  // wrapping at midnight.
  double SecondsSinceMidnight() override;
  void SetSecondsSinceMidnight(double seconds);

  // Live timers in creation order.
  const std::vector<FakeTimer*>& timers() const { return timers_; }
  std::int64_t ticksFired() const { return ticksFired_; }

  // Runs once no handler runs any more; see the rules above.
  void SetAfterHandlers(std::function<void()> hook) { afterHandlers_ = std::move(hook); }
  void SetBeforeHandlers(std::function<void()> hook) { beforeHandlers_ = std::move(hook); }

 private:
  friend class FakeTimer;
  void Register(FakeTimer* timer);
  void Unregister(FakeTimer* timer);
  FakeTimer* NextTimer(std::int64_t until) const;
  void Fire(FakeTimer* timer, bool reschedule);
  void HandlersDone();
  void HandlersStart();
  // Whether the tick of the timer due now has had its turn already.
  bool PassedNow(const FakeTimer& timer) const;

  std::int64_t now_ = 0;
  std::int64_t ticksFired_ = 0;
  std::uint64_t nextSequence_ = 0;
  double midnightBase_ = 36000.0;
  bool halted_ = false;
  int handlerDepth_ = 0;
  std::vector<FakeTimer*> timers_;
  std::function<void()> afterHandlers_;
  std::function<void()> beforeHandlers_;
  // The timer whose tick runs now, as its creation sequence.
  std::optional<std::uint64_t> firing_;
};

// A timer on the fake clock; FakeWindowSystem::CreateTimer makes them.
class FakeTimer : public platform::Timer {
 public:
  FakeTimer(FakeClock& clock, int milliseconds, bool enabled, std::function<void()> onTick);
  FakeTimer(const FakeTimer&) = delete;
  FakeTimer& operator=(const FakeTimer&) = delete;
  ~FakeTimer() override;

  // Enabling a disabled timer starts a fresh interval; enabling a running
  // one leaves it running.
  void SetEnabled(bool enabled) override;
  bool Enabled() const override { return state_.Enabled(); }
  // Restarts the interval of a running timer, as setting a timer's
  // interval does on the desktop toolkits.
  void SetInterval(int milliseconds) override;
  int Interval() const override { return state_.Interval(); }
  void Sleep() override;
  std::int64_t Wake() override;
  bool Asleep() const override { return state_.Asleep(); }

  // When its next tick is due (meaningful while enabled with an interval).
  std::int64_t dueAt() const { return due_; }
  std::int64_t tickCount() const { return ticks_; }
  // Runs the tick at once, whatever the time (a test's shortcut; the
  // clock does not move and the schedule is left as it is). Nothing
  // happens inside a handler or after the process has ended.
  void FireNow();

 private:
  friend class FakeClock;
  bool Armed() const { return state_.Running(); }
  platform::TimerState::TimePoint Now() const;
  void Apply(const platform::TimerCommand& command);
  // The clock fires the tick due now.
  void Ticked();

  FakeClock* clock_;
  std::uint64_t sequence_ = 0;
  platform::TimerState state_;
  // What the timer was last started on: its interval, or after a sleep the
  // delay to the next moment of its old schedule.
  int period_ = 0;
  std::int64_t due_ = 0;
  std::int64_t ticks_ = 0;
  std::function<void()> onTick_;
};

// The fake behind a timer the launcher lets others only read: a test's
// setup stops or fires it through the clock that runs it.
FakeTimer& LiveTimer(const FakeClock& clock, const platform::Timer& timer);

}  // namespace fake
