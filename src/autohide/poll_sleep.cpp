#include "autohide/poll_sleep.h"

#include "app/launcher.h"
#include "autohide/slide_state.h"
#include "bar/form1.h"

namespace autohide {

PollSleep::PollSleep(app::Launcher& app) : app_(app) {
  warpCheck_ = app_.os.windows.CreateTimer(kWarpCheckMs, false, [this] { WarpCheck(); });
  app_.os.input.onPointerMotion = [this] { PointerMoved(); };
  app_.os.windows.onHandlerDone = [this] { HandlerDone(); };
}

PollSleep::~PollSleep() {
  app_.os.input.onPointerMotion = nullptr;
  app_.os.windows.onHandlerDone = nullptr;
}

void PollSleep::AfterPollTick(const PollInputs& before, const PollDecision& decision) {
  if (!app_.os.input.ReportsPointerMotion()) return;
  if (ReadPollInputs(app_, before.pointer) != before) return;
  if (before.slideRunning) {
    // A running slide moves the bar, unless all it will do is find the bar
    // already down: the two-tick cycle.
    const bool restingDown = decision.slide == SlideStart::Lower &&
                             before.slideDirection == kLower && before.barTop == 0;
    if (!restingDown) return;
    app_.form1->Timermove->Sleep();
    slideSleeps_ = true;
  }
  app_.form1->Timerstate->Sleep();
  pollSlept_ = before;
  UpdateWarpCheck();
}

void PollSleep::AfterCollapseTick(const message::CollapseInputs& before) {
  if (!app_.os.input.ReportsPointerMotion()) return;
  message::frmmsg& msg = *app_.msg;
  // A tick that collapsed the window stopped the poll.
  if (!msg.Timer1->Enabled()) return;
  if (msg.ReadCollapseInputs(before.pointer) != before) return;
  msg.Timer1->Sleep();
  collapseSlept_ = before;
  UpdateWarpCheck();
}

void PollSleep::PointerMoved() {
  WakePoll();
  WakeCollapse();
}

void PollSleep::HandlerDone() {
  // A timer disabled or re-intervalled while asleep sleeps no more.
  if (pollSlept_ && !app_.form1->Timerstate->Asleep()) {
    pollSlept_.reset();
    if (slideSleeps_) {
      slideSleeps_ = false;
      app_.form1->Timermove->Wake();
    }
  }
  if (collapseSlept_ && !(app_.msg && app_.msg->Timer1->Asleep())) collapseSlept_.reset();

  if (pollSlept_ && ReadPollInputs(app_, pollSlept_->pointer) != *pollSlept_) WakePoll();
  if (collapseSlept_ && app_.msg->ReadCollapseInputs(collapseSlept_->pointer) != *collapseSlept_) {
    WakeCollapse();
  }
  UpdateWarpCheck();
}

void PollSleep::WarpCheck() {
  if (!pollSlept_ && !collapseSlept_) return;
  const platform::Point p = app_.os.input.CursorPos();
  if (pollSlept_ && p != pollSlept_->pointer) WakePoll();
  if (collapseSlept_ && p != collapseSlept_->pointer) WakeCollapse();
}

void PollSleep::WakePoll() {
  if (!pollSlept_) return;
  pollSlept_.reset();
  const std::int64_t skipped = app_.form1->Timerstate->Wake();
  if (slideSleeps_) {
    slideSleeps_ = false;
    // In the cycle Timermove's tick due at the moment the poll fell asleep
    // disabled it; after every further pair of poll ticks the first has
    // enabled it again and its own tick has disabled it. After an odd
    // number of skipped poll ticks it is enabled, due with the poll's next.
    platform::Timer& move = *app_.form1->Timermove;
    move.Wake();
    if (skipped % 2 == 0) move.SetEnabled(false);
  }
  UpdateWarpCheck();
}

void PollSleep::WakeCollapse() {
  if (!collapseSlept_) return;
  collapseSlept_.reset();
  if (app_.msg) app_.msg->Timer1->Wake();
  UpdateWarpCheck();
}

void PollSleep::UpdateWarpCheck() {
  warpCheck_->SetEnabled(pollSlept_.has_value() || collapseSlept_.has_value());
}

}  // namespace autohide
