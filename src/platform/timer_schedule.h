#pragma once

#include <chrono>
#include <cstdint>

namespace platform {

// Shared by the backends' timers: a timer that slept resumes on its old
// schedule, so the ticks it would have made while asleep are counted and its
// next tick comes when the running timer's would have.
struct TimerResume {
  std::int64_t skipped = 0;
  std::chrono::microseconds untilNextTick{0};
};

// `phase` is the start of the schedule's current period; it moves past the
// skipped ticks.
inline TimerResume ResumeSchedule(std::chrono::steady_clock::time_point& phase,
                                  std::chrono::steady_clock::time_point now, int intervalMs) {
  using std::chrono::duration_cast;
  using std::chrono::microseconds;
  const std::int64_t period = static_cast<std::int64_t>(intervalMs) * 1000;
  const std::int64_t elapsed = duration_cast<microseconds>(now - phase).count();
  TimerResume resume;
  resume.skipped = elapsed > 0 ? elapsed / period : 0;
  phase += microseconds(resume.skipped * period);
  resume.untilNextTick = microseconds(period - duration_cast<microseconds>(now - phase).count());
  return resume;
}

}  // namespace platform
