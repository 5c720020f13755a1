#include "autohide/poll_sleep.h"

#include <algorithm>

#include "autohide/autohide_host.h"
#include "autohide/slide_state.h"
#include "bar/bar.h"
#include "menu/menu_window.h"
#include "message/group_tab.h"
#include "message/tabs.h"

namespace autohide {

PollSleep::PollSleep(platform::Platform& os, AutohideHost& host) : os_(os), host_(host) {
  warpCheck_ = os_.windows.CreateTimer(kWarpCheckMs, false, [this] { WarpCheck(); });
  os_.input.onPointerMotion = [this] { PointerMoved(); };
  os_.windows.onHandlerStart = [this] { HandlerStart(); };
  os_.windows.onHandlerDone = [this] { HandlerDone(); };
}

PollSleep::~PollSleep() {
  os_.input.onPointerMotion = nullptr;
  os_.windows.onHandlerStart = nullptr;
  os_.windows.onHandlerDone = nullptr;
}

void PollSleep::AfterPollTick(const PollInputs& before, const PollDecision& decision) {
  if (!os_.input.ReportsPointerMotion()) return;
  if (ReadPollInputs(host_, before.pointer) != before) return;
  if (before.slideRunning) {
    // A running slide moves the bar, unless all it will do is find the bar
    // already down: the two-tick cycle.
    const bool restingDown = decision.slide == SlideStart::Lower &&
                             before.slideDirection == kLower && before.barTop == 0;
    if (!restingDown) return;
    host_.BarIfMade()->Timermove->Sleep();
    slideSleeps_ = true;
  }
  host_.BarIfMade()->Timerstate->Sleep();
  pollSlept_ = before;
  UpdateWarpCheck();
}

void PollSleep::AfterCollapseTick(const message::CollapseInputs& before) {
  if (!os_.input.ReportsPointerMotion()) return;
  message::MessageWindow& msg = *host_.MessageIfMade();
  // A tick that collapsed the window stopped the poll.
  if (!msg.Timer1->Enabled()) return;
  if (msg.ReadCollapseInputs(before.pointer) != before) return;
  msg.Timer1->Sleep();
  collapseSlept_ = before;
  UpdateWarpCheck();
}

void PollSleep::PointerMoved() {
  // Where the platform knows the new place for free, a poll whose tick
  // would decide there what it decided where it fell asleep sleeps on: the
  // hand moving over the bar or within the message window wakes nothing.
  const std::optional<platform::Point> p = os_.input.KnownCursorPos();
  if (pollSlept_ && p) {
    PollInputs moved = *pollSlept_;
    moved.pointer = *p;
    if (DecidePoll(moved) == DecidePoll(*pollSlept_)) {
      pollSlept_ = moved;
    } else {
      WakePoll();
    }
  } else {
    WakePoll();
  }
  if (collapseSlept_ && p && message::StaysExpanded(*collapseSlept_)) {
    message::CollapseInputs moved = *collapseSlept_;
    moved.pointer = *p;
    if (message::StaysExpanded(moved)) {
      collapseSlept_ = moved;
    } else {
      WakeCollapse();
    }
  } else {
    WakeCollapse();
  }
  UpdateWarpCheck();
}

void PollSleep::HandlerStart() {
  if (host_.BarIfMade()) host_.BarIfMade()->CatchUpLogo();
}

void PollSleep::HandlerDone() {
  // A timer disabled or re-intervalled while asleep sleeps no more.
  if (pollSlept_ && !host_.BarIfMade()->Timerstate->Asleep()) {
    pollSlept_.reset();
    if (slideSleeps_) {
      slideSleeps_ = false;
      host_.BarIfMade()->Timermove->Wake();
    }
  }
  if (collapseSlept_ && !(host_.MessageIfMade() && host_.MessageIfMade()->Timer1->Asleep()))
    collapseSlept_.reset();

  if (pollSlept_ && ReadPollInputs(host_, pollSlept_->pointer) != *pollSlept_) WakePoll();
  if (collapseSlept_ &&
      host_.MessageIfMade()->ReadCollapseInputs(collapseSlept_->pointer) != *collapseSlept_) {
    WakeCollapse();
  }
  // The logo sleeps on the same terms as the polls: without motion reports
  // every timer is the plain timer.
  if (os_.input.ReportsPointerMotion() && host_.BarIfMade())
    host_.BarIfMade()->RestLogoWhileHidden();
  UpdateWarpCheck();
}

void PollSleep::WarpCheck() {
  if (!pollSlept_ && !collapseSlept_) return;
  const platform::Point p = os_.input.CursorPos();
  if (pollSlept_ && p != pollSlept_->pointer) WakePoll();
  if (collapseSlept_ && p != collapseSlept_->pointer) WakeCollapse();
}

void PollSleep::WakePoll() {
  if (!pollSlept_) return;
  pollSlept_.reset();
  const std::int64_t skipped = host_.BarIfMade()->Timerstate->Wake();
  if (slideSleeps_) {
    slideSleeps_ = false;
    // In the cycle Timermove's tick due at the moment the poll fell asleep
    // disabled it; after every further pair of poll ticks the first has
    // enabled it again and its own tick has disabled it. After an odd
    // number of skipped poll ticks it is enabled, due with the poll's next.
    platform::Timer& move = *host_.BarIfMade()->Timermove;
    move.Wake();
    if (skipped % 2 == 0) move.SetEnabled(false);
  }
  UpdateWarpCheck();
}

void PollSleep::WakeCollapse() {
  if (!collapseSlept_) return;
  collapseSlept_.reset();
  if (host_.MessageIfMade()) host_.MessageIfMade()->Timer1->Wake();
  UpdateWarpCheck();
}

void PollSleep::UpdateWarpCheck() {
  const bool needed =
      (pollSlept_ && !PollWarpsReported()) || (collapseSlept_ && !CollapseWarpsReported());
  warpCheck_->SetEnabled(needed);
}

namespace {

// The visible windows of the program in screen pixels; wide adds the
// column just right of each, which the strips at the top edge include.
std::vector<PixelRect> OwnWindows(AutohideHost& host, bool wide) {
  std::vector<const platform::Window*> windows = {host.BarIfMade()->window.get()};
  if (host.MessageIfMade()) windows.push_back(host.MessageIfMade()->window.get());
  if (host.MenuIfMade()) windows.push_back(host.MenuIfMade()->window.get());
  for (int i = 0; i < message::kTabs; ++i) {
    if (const message::GroupTab* tab = host.TabIfMade(i)) windows.push_back(tab->window.get());
  }
  std::vector<PixelRect> rects;
  for (const platform::Window* w : windows) {
    if (!w->Visible()) continue;
    constexpr int k = platform::kTwipsPerPixel;
    rects.push_back({w->Left() / k, w->Top() / k, (w->Left() + w->Width()) / k + (wide ? 1 : 0),
                     (w->Top() + w->Height()) / k});
  }
  return rects;
}

bool OnAny(const std::vector<PixelRect>& rects, platform::Point p) {
  return std::any_of(rects.begin(), rects.end(), [p](const PixelRect& r) { return r.Contains(p); });
}

}  // namespace

bool PollSleep::PollWarpsReported() {
  if (!pollSlept_ || !os_.input.ReportsCrossings()) return false;
  std::vector<PixelRect> covers = OwnWindows(host_, true);
  // The answer holds while the inputs and our windows stay as they are.
  if (pollCoverage_ && pollCoverage_->inputs == *pollSlept_ && pollCoverage_->windows == covers) {
    return pollCoverage_->reported;
  }
  pollCoverage_ = Coverage{*pollSlept_, covers, PollDecisionSeen(*pollSlept_, covers)};
  return pollCoverage_->reported;
}

bool PollSleep::PollDecisionSeen(const PollInputs& slept, const std::vector<PixelRect>& covers) {
  if (OnAny(OwnWindows(host_, false), slept.pointer)) return true;
  constexpr int k = platform::kTwipsPerPixel;
  const PollDecision decision = DecidePoll(slept);
  // From this row down the decision no longer depends on the pointer.
  int rows = std::max(2, (slept.barTop + slept.barHeight) / k);
  if (slept.menuVisible) rows = std::max(rows, (slept.menuTop + slept.menuHeight) / k + 1);
  const int width = os_.screen.WidthTwips() / k;
  const int height = os_.screen.HeightTwips() / k;
  PollInputs at = slept;
  const auto differs = [&](platform::Point p) {
    at.pointer = p;
    return !(DecidePoll(at) == decision);
  };
  for (int y = 0; y < std::min(rows, height); ++y) {
    for (int x = 0; x < width; ++x) {
      const platform::Point p{x, y};
      if (!OnAny(covers, p) && differs(p)) return false;
    }
  }
  return rows >= height || !differs({0, rows});
}

bool PollSleep::CollapseWarpsReported() {
  // The poll keeps the window expanded over most of the screen's top and
  // collapses it everywhere else: only a pointer on one of our windows
  // hears of every warp.
  return collapseSlept_ && os_.input.ReportsCrossings() &&
         OnAny(OwnWindows(host_, false), collapseSlept_->pointer);
}

}  // namespace autohide
