// SPDX-License-Identifier: MIT
#include "platform/timer_state.h"

namespace platform {

namespace {

TimerCommand StartEvery(int milliseconds) {
  return {TimerCommand::Kind::Start, milliseconds};
}

}  // namespace

TimerCommand TimerState::SetEnabled(bool enabled, TimePoint now) {
  if (enabled == enabled_) return {};
  enabled_ = enabled;
  return Restart(now);
}

TimerCommand TimerState::SetInterval(int milliseconds, TimePoint now) {
  interval_ = milliseconds;
  return Restart(now);
}

TimerCommand TimerState::Restart(TimePoint now) {
  asleep_ = false;
  resuming_ = false;
  // Interval 0 disables a timer, as on Windows.
  if (!enabled_ || interval_ <= 0) {
    if (!running_) return {};
    running_ = false;
    return {TimerCommand::Kind::Stop};
  }
  running_ = true;
  phase_ = now;
  return StartEvery(interval_);
}

TimerCommand TimerState::Sleep() {
  // Not running: disabled, without an interval, or asleep already.
  if (!running_) return {};
  asleep_ = true;
  resuming_ = false;
  running_ = false;
  return {TimerCommand::Kind::Stop};
}

TimerState::Woken TimerState::Wake(TimePoint now, bool dueNowPending) {
  // Only a running timer falls asleep, and disabling it or setting its
  // interval wakes it: asleep, it is enabled with an interval.
  if (!asleep_) return {};
  asleep_ = false;
  using std::chrono::microseconds;
  const std::int64_t period = static_cast<std::int64_t>(interval_) * 1000;
  const std::int64_t elapsed = std::chrono::duration_cast<microseconds>(now - phase_).count();
  Woken woken;
  woken.skipped = elapsed > 0 ? elapsed / period : 0;
  if (dueNowPending && woken.skipped > 0 && elapsed % period == 0) --woken.skipped;
  phase_ += microseconds(woken.skipped * period);
  const std::int64_t untilNextTick = period - (elapsed - woken.skipped * period);
  resuming_ = true;
  running_ = true;
  // Whole milliseconds, as the timers count: the tick may come up to 1 ms
  // short of the moment, never a period late.
  woken.command = StartEvery(static_cast<int>(untilNextTick / 1000));
  return woken;
}

TimerCommand TimerState::Ticked(TimePoint now) {
  phase_ = now;
  if (!resuming_) return {};
  resuming_ = false;
  return StartEvery(interval_);
}

}  // namespace platform
