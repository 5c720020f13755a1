#pragma once

#include <memory>
#include <optional>

#include "autohide/poll.h"
#include "message/frmmsg.h"
#include "platform/window.h"

namespace app {
class Launcher;
}

namespace autohide {

// Lets the two pointer polls, Timerstate (10 ms) and the message window's
// collapse poll Timer1 (1 ms), sleep while the pointer is still and nothing
// else changes, so that a resting launcher costs almost nothing.
//
// A tick whose inputs come out of it unchanged changed nothing; with the
// same inputs the next tick decides the same again, and so does every one
// after it. The poll then sleeps on those inputs. It wakes, and ticks again
// at the moment its timer would have ticked next, when the pointer moves
// (the platform reports motion), when a handler of the program has changed
// an input, or when a slow check finds the pointer moved without a report
// (another program warped it).
//
// One cycle is not a fixed point but repeats every two ticks: with the
// pointer over the lowered bar each poll tick enables Timermove, whose next
// tick finds the bar at the end and disables itself. Both timers sleep
// then, and waking restores Timermove to what that cycle would have made of
// it by now.
//
// Without motion reports nothing ever sleeps: the polls are the plain
// timers.
class PollSleep {
 public:
  // How often a sleeping poll still looks at the pointer, for moves that
  // nobody reports.
  static constexpr int kWarpCheckMs = 250;

  // Hooks the platform's motion reports and its after-handler calls.
  explicit PollSleep(app::Launcher& app);
  ~PollSleep();
  PollSleep(const PollSleep&) = delete;
  PollSleep& operator=(const PollSleep&) = delete;

  // After a Timerstate tick that read these inputs and made this decision.
  void AfterPollTick(const PollInputs& before, const PollDecision& decision);
  // After a Timer1 tick that read these inputs.
  void AfterCollapseTick(const message::CollapseInputs& before);

  bool PollAsleep() const { return pollSlept_.has_value(); }
  bool CollapseAsleep() const { return collapseSlept_.has_value(); }

 private:
  void PointerMoved();
  void HandlerDone();
  void WarpCheck();
  void WakePoll();
  void WakeCollapse();
  void UpdateWarpCheck();

  app::Launcher& app_;
  // The inputs a sleeping poll slept on.
  std::optional<PollInputs> pollSlept_;
  bool slideSleeps_ = false;
  std::optional<message::CollapseInputs> collapseSlept_;
  std::unique_ptr<platform::Timer> warpCheck_;
};

}  // namespace autohide
