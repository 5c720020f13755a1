// SPDX-License-Identifier: MIT
#pragma once

#include <chrono>
#include <cstdint>
#include <functional>

namespace platform {

// Where a backend's timer reads the time its schedule is kept in; tests
// step it.
using SteadyNow = std::function<std::chrono::steady_clock::time_point()>;

// What a backend's own timer (a toolkit timer, SetTimer, the test clock)
// must do. Once started it ticks every `milliseconds` from then on, until
// it is started again or stopped.
struct TimerCommand {
  enum class Kind { None, Start, Stop };
  Kind kind = Kind::None;
  int milliseconds = 0;
  bool operator==(const TimerCommand&) const = default;
};

// The state of a platform::Timer, kept alike on every backend: enabled,
// interval, asleep, and the old schedule a timer resumes on after a sleep
// (Timer::Sleep). It reads no clock and owns no timer: the backend passes
// in the time of its clock and carries out on its own timer what each step
// returns.
class TimerState {
 public:
  using TimePoint = std::chrono::steady_clock::time_point;

  struct Woken {
    std::int64_t skipped = 0;
    TimerCommand command;
  };

  // Disabled until SetEnabled(true).
  explicit TimerState(int milliseconds) : interval_(milliseconds) {}

  bool Enabled() const { return enabled_; }
  int Interval() const { return interval_; }
  bool Asleep() const { return asleep_; }
  // Whether the backend's timer is started: enabled, with an interval, awake.
  bool Running() const { return running_; }

  // Enabling a stopped timer starts a fresh interval; enabling an enabled
  // one, asleep or not, changes nothing. Disabling ends a sleep.
  TimerCommand SetEnabled(bool enabled, TimePoint now);
  // Ends a sleep and starts a fresh interval, as setting the interval of a
  // toolkit's timer does, even to the one it has.
  TimerCommand SetInterval(int milliseconds, TimePoint now);
  TimerCommand Sleep();
  // dueNowPending: the clock runs the ticks due at one moment one timer
  // after another, and this timer's turn at `now` is still to come. A tick
  // of the old schedule due exactly now is then not skipped: it still comes.
  Woken Wake(TimePoint now, bool dueNowPending = false);
  // The backend's timer ticked, whether or not the tick reaches the logic.
  TimerCommand Ticked(TimePoint now);

 private:
  TimerCommand Restart(TimePoint now);

  int interval_;
  bool enabled_ = false;
  bool asleep_ = false;
  // Started on the short delay to the old schedule's next moment: the
  // first tick starts it again on the interval.
  bool resuming_ = false;
  bool running_ = false;
  // The start of the schedule's current period: the last tick, or the
  // start of the interval.
  TimePoint phase_{};
};

}  // namespace platform
