// SPDX-License-Identifier: MIT
#include "fake/fake_clock.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <stdexcept>
#include <utility>

namespace fake {

FakeClock::~FakeClock() {
  // Timers that outlive their clock must not reach back into it.
  for (FakeTimer* timer : timers_) timer->clock_ = nullptr;
}

void FakeClock::Register(FakeTimer* timer) {
  timer->sequence_ = nextSequence_++;
  timers_.push_back(timer);
}

void FakeClock::Unregister(FakeTimer* timer) {
  timers_.erase(std::remove(timers_.begin(), timers_.end(), timer), timers_.end());
}

FakeTimer* FakeClock::NextTimer(std::int64_t until) const {
  FakeTimer* best = nullptr;
  for (FakeTimer* timer : timers_) {
    if (!timer->Armed() || timer->due_ > until) continue;
    // timers_ is in creation order, so the first of equal due times wins.
    if (best == nullptr || timer->due_ < best->due_) best = timer;
  }
  return best;
}

std::optional<std::int64_t> FakeClock::NextDue() const {
  if (halted_) return std::nullopt;
  FakeTimer* next = NextTimer(INT64_MAX);
  if (next == nullptr) return std::nullopt;
  return next->due_;
}

void FakeClock::Fire(FakeTimer* timer, bool reschedule) {
  if (reschedule) timer->Ticked();
  ++timer->ticks_;
  ++ticksFired_;
  // The tick may destroy its own timer, so nothing below touches it and the
  // handler runs from a copy.
  std::function<void()> tick = timer->onTick_;
  firing_ = timer->sequence_;
  {
    HandlerScope scope(*this);
    if (tick) tick();
  }
  // After the after-handlers hook, which ran as the scope closed: what it
  // woke is still ordered among the ticks due now.
  firing_.reset();
}

void FakeClock::HandlersDone() {
  if (afterHandlers_) {
    std::function<void()> hook = afterHandlers_;
    hook();
  }
}

void FakeClock::HandlersStart() {
  if (beforeHandlers_) {
    std::function<void()> hook = beforeHandlers_;
    hook();
  }
}

bool FakeClock::PassedNow(const FakeTimer& timer) const {
  // Outside a tick every tick due up to now has fired; inside one, the
  // ticks due now of timers made later are still to come.
  return !firing_ || *firing_ > timer.sequence_;
}

void FakeClock::Advance(std::int64_t ms) {
  if (ms < 0) throw std::invalid_argument("FakeClock::Advance into the past");
  if (!inHandler()) HandlersDone();
  const std::int64_t target = now_ + ms;
  while (!halted_ && !inHandler()) {
    // A tick may let time pass beyond the target (a dialog script inside
    // it); what fell due meanwhile is overdue and runs as well.
    FakeTimer* next = NextTimer(std::max(target, now_));
    if (next == nullptr) break;
    // An overdue tick runs now, late, once.
    now_ = std::max(now_, next->due_);
    Fire(next, true);
  }
  now_ = std::max(now_, target);
  if (!inHandler()) HandlersStart();
}

bool FakeClock::Step() {
  if (halted_ || inHandler()) return false;
  HandlersDone();
  FakeTimer* next = NextTimer(INT64_MAX);
  if (next == nullptr) return false;
  now_ = std::max(now_, next->due_);
  Fire(next, true);
  HandlersStart();
  return true;
}

bool FakeClock::AdvanceUntil(const std::function<bool()>& done, std::int64_t limitMs) {
  const std::int64_t limit = now_ + limitMs;
  if (inHandler()) {
    Advance(limitMs);
    return done();
  }
  while (!done()) {
    std::optional<std::int64_t> due = NextDue();
    if (!due || *due > limit) {
      Advance(limit - now_);
      return done();
    }
    Step();
  }
  return true;
}

double FakeClock::SecondsSinceMidnight() {
  double seconds = midnightBase_ + static_cast<double>(now_) / 1000.0;
  return std::fmod(seconds, 86400.0);
}

void FakeClock::SetSecondsSinceMidnight(double seconds) {
  midnightBase_ = seconds - static_cast<double>(now_) / 1000.0;
}

FakeTimer::FakeTimer(FakeClock& clock, int milliseconds, bool enabled, std::function<void()> onTick)
    : clock_(&clock), state_(milliseconds), onTick_(std::move(onTick)) {
  clock.Register(this);
  Apply(state_.SetEnabled(enabled, Now()));
}

FakeTimer::~FakeTimer() {
  if (clock_ != nullptr) clock_->Unregister(this);
}

platform::TimerState::TimePoint FakeTimer::Now() const {
  // A timer that outlived its clock never ticks again: its time stands
  // still at the start.
  const std::int64_t now = clock_ != nullptr ? clock_->now() : 0;
  return platform::TimerState::TimePoint(std::chrono::milliseconds(now));
}

void FakeTimer::Apply(const platform::TimerCommand& command) {
  // Stopped, the timer is no longer Armed() and the clock passes it by.
  if (command.kind != platform::TimerCommand::Kind::Start) return;
  period_ = command.milliseconds;
  if (clock_ != nullptr) due_ = clock_->now() + period_;
}

void FakeTimer::Ticked() {
  // The next tick is due one period after this one unless the tick itself
  // changes the timer.
  due_ = clock_->now() + period_;
  Apply(state_.Ticked(Now()));
}

void FakeTimer::SetEnabled(bool enabled) {
  Apply(state_.SetEnabled(enabled, Now()));
}

void FakeTimer::SetInterval(int milliseconds) {
  Apply(state_.SetInterval(milliseconds, Now()));
}

void FakeTimer::Sleep() {
  Apply(state_.Sleep());
}

std::int64_t FakeTimer::Wake() {
  // Inside the tick of a timer made earlier, this one's tick due now is
  // still to come.
  const bool dueNowPending = clock_ != nullptr && !clock_->PassedNow(*this);
  const platform::TimerState::Woken woken = state_.Wake(Now(), dueNowPending);
  Apply(woken.command);
  return woken.skipped;
}

void FakeTimer::FireNow() {
  if (clock_ == nullptr || clock_->halted() || clock_->inHandler()) return;
  clock_->Fire(this, false);
}

FakeTimer& LiveTimer(const FakeClock& clock, const platform::Timer& timer) {
  for (FakeTimer* live : clock.timers())
    if (live == &timer) return *live;
  throw std::logic_error("a timer the clock does not run");
}

}  // namespace fake
