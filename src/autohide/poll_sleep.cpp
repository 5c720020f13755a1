// SPDX-License-Identifier: MIT
#include "autohide/poll_sleep.h"

#include <algorithm>

#include "autohide/autohide_host.h"
#include "autohide/slide_state.h"

namespace autohide {

PollSleep::PollSleep(platform::Platform& os, AutohideHost& host, platform::Timer& poll,
                     platform::Timer& slide, PollReader read)
    : os_(os), host_(host), poll_(poll), slide_(slide), read_(std::move(read)) {
  warpCheck_ = os_.windows.CreateTimer(kWarpCheckMs, false, [this] { WarpCheck(); });
  os_.input.onPointerMotion = [this] { PointerMoved(); };
  os_.windows.onHandlerStart = [this] { HandlerStart(); };
  os_.windows.onHandlerDone = [this] { HandlerDone(); };
}

PollSleep::~PollSleep() {
  Listen(std::nullopt);
  os_.input.onPointerMotion = nullptr;
  os_.windows.onHandlerStart = nullptr;
  os_.windows.onHandlerDone = nullptr;
}

void PollSleep::AfterPollTick(const PollInputs& before, const PollDecision& decision) {
  if (!os_.input.ReportsPointerMotion() && !os_.input.ReportsCrossings()) return;
  if (read_(before.pointer) != before) return;
  // Where only our own windows report, the poll may sleep only where they
  // and the watched places are all that can call it.
  if (!os_.input.ReportsPointerMotion() && !QuietPlaces(before)) return;
  if (before.slideRunning) {
    // A running slide moves the bar, unless all it will do is find the bar
    // already down: the two-tick cycle.
    const bool restingDown = decision.slide == SlideStart::Lower &&
                             before.slideDirection == kLower && before.barTop == 0;
    if (!restingDown) return;
    slide_.Sleep();
    slideSleeps_ = true;
  }
  poll_.Sleep();
  pollSlept_ = before;
  UpdateWarpCheck();
}

PollSleep::CollapseView PollSleep::ReadCollapseView(platform::Point pointer) const {
  return {pointer, host_.BarPlace(), host_.MessagePlace().value_or(WindowPlace{}),
          host_.MenuPlace(), host_.SelectThreeMode()};
}

namespace {

std::vector<PixelRect> OwnWindows(const AutohideHost& host, bool wide);
bool OnAny(const std::vector<PixelRect>& rects, platform::Point p);

}  // namespace

void PollSleep::AfterCollapseTick(platform::Point pointer) {
  // Where only our own windows report, a pointer on one of them hears of
  // every move that could collapse the window.
  const bool heard = os_.input.ReportsPointerMotion() ||
                     (os_.input.ReportsCrossings() && OnAny(OwnWindows(host_, false), pointer));
  if (!heard) return;
  // A tick that collapsed the window stopped the poll; one that left it
  // expanded changed nothing, so the next reads the same.
  if (!host_.CollapsePollRunning()) return;
  collapseSlept_ = ReadCollapseView(pointer);
  host_.SleepCollapsePoll();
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
  // Only over the places it fell asleep on does the new pointer alone
  // decide; a moved window wakes it.
  if (collapseSlept_ && p && ReadCollapseView(collapseSlept_->pointer) == *collapseSlept_) {
    if (host_.CollapseKeepsExpandedAt(*p)) {
      collapseSlept_->pointer = *p;
    } else {
      WakeCollapse();
    }
  } else {
    WakeCollapse();
  }
  UpdateWarpCheck();
}

void PollSleep::HandlerStart() {
  host_.CatchUpLogo();
}

void PollSleep::HandlerDone() {
  // A timer disabled or re-intervalled while asleep sleeps no more.
  if (pollSlept_ && !poll_.Asleep()) {
    pollSlept_.reset();
    if (slideSleeps_) {
      slideSleeps_ = false;
      slide_.Wake();
    }
  }
  if (collapseSlept_ && !host_.CollapsePollAsleep()) collapseSlept_.reset();

  if (pollSlept_ && read_(pollSlept_->pointer) != *pollSlept_) WakePoll();
  if (collapseSlept_ && ReadCollapseView(collapseSlept_->pointer) != *collapseSlept_) {
    WakeCollapse();
  }
  // The logo sleeps on the same terms as the polls: without motion reports
  // every timer is the plain timer.
  if (os_.input.ReportsPointerMotion() || os_.input.ReportsCrossings()) {
    host_.RestLogoWhileHidden();
  }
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
  const std::int64_t skipped = poll_.Wake();
  if (slideSleeps_) {
    slideSleeps_ = false;
    // In the cycle Timermove's tick due at the moment the poll fell asleep
    // disabled it; after every further pair of poll ticks the first has
    // enabled it again and its own tick has disabled it. After an odd
    // number of skipped poll ticks it is enabled, due with the poll's next.
    slide_.Wake();
    if (skipped % 2 == 0) slide_.SetEnabled(false);
  }
  UpdateWarpCheck();
}

void PollSleep::WakeCollapse() {
  if (!collapseSlept_) return;
  collapseSlept_.reset();
  host_.WakeCollapsePoll();
  UpdateWarpCheck();
}

void PollSleep::UpdateWarpCheck() {
  Listen(pollSlept_ ? QuietPlaces(*pollSlept_) : std::nullopt);
  const bool needed =
      (pollSlept_ && !PollWarpsReported()) || (collapseSlept_ && !CollapseWarpsReported());
  warpCheck_->SetEnabled(needed);
}

void PollSleep::Listen(std::optional<std::vector<PixelRect>> places) {
  if (places == quietPlaces_) return;
  const bool wasQuiet = quietPlaces_.has_value();
  quietPlaces_ = std::move(places);
  os_.input.SetWatchedPlaces(quietPlaces_ ? *quietPlaces_ : std::vector<PixelRect>{});
  if (wasQuiet != quietPlaces_.has_value()) os_.input.SetMotionEverywhere(!quietPlaces_);
}

namespace {

// The visible windows of the program in screen pixels; wide adds the
// column just right of each, which the strips at the top edge include.
std::vector<PixelRect> OwnWindows(const AutohideHost& host, bool wide) {
  std::vector<WindowPlace> windows = {host.BarPlace()};
  if (const auto msg = host.MessagePlace()) windows.push_back(*msg);
  windows.push_back(host.MenuPlace());
  for (int i = 0; i < kTabs; ++i) {
    if (const auto tab = host.TabPlace(i)) windows.push_back(*tab);
  }
  std::vector<PixelRect> rects;
  for (const WindowPlace& w : windows) {
    if (!w.visible) continue;
    constexpr int k = platform::kTwipsPerPixel;
    rects.push_back(
        {w.left / k, w.top / k, (w.left + w.width) / k + (wide ? 1 : 0), (w.top + w.height) / k});
  }
  return rects;
}

bool OnAny(const std::vector<PixelRect>& rects, platform::Point p) {
  return std::any_of(rects.begin(), rects.end(), [p](const PixelRect& r) { return r.Contains(p); });
}

}  // namespace

// Where a sleeping poll's decision can change with the pointer alone: the
// rows from the top edge down to the bar's bottom (or the open menu's);
// from the next row down it is the same everywhere.
class DecisionField {
 public:
  DecisionField(const PollInputs& slept, int widthPixels, int heightPixels)
      : at_(slept), decision_(DecidePoll(slept)), width_(widthPixels), height_(heightPixels) {
    constexpr int k = platform::kTwipsPerPixel;
    rows_ = std::max(2, (slept.barTop + slept.barHeight) / k);
    if (slept.menuVisible) rows_ = std::max(rows_, (slept.menuTop + slept.menuHeight) / k + 1);
  }
  int Width() const { return width_; }
  // The rows to look at, those the screen has.
  int Rows() const { return std::min(rows_, height_); }
  bool DiffersAt(platform::Point p) {
    at_.pointer = p;
    return !(DecidePoll(at_) == decision_);
  }
  // Whether the rows below differ, where the screen has any.
  bool DiffersBelow() { return rows_ < height_ && DiffersAt({0, rows_}); }

 private:
  PollInputs at_;
  PollDecision decision_;
  int width_, height_;
  int rows_ = 0;
};

DecisionField PollSleep::Field(const PollInputs& slept) const {
  constexpr int k = platform::kTwipsPerPixel;
  return DecisionField(slept, os_.screen.WidthTwips() / k, os_.screen.HeightTwips() / k);
}

std::optional<std::vector<PixelRect>> PollSleep::QuietPlaces(const PollInputs& slept) {
  if (!os_.input.ReportsCrossings() || !os_.input.CanListenToItsOwnAlone()) return std::nullopt;
  // Only a bar wholly up with no slide to come leaves the poll's decision
  // to the strips at the top edge.
  if (slept.barTop != -slept.barHeight || slept.slideRunning || slideSleeps_) return std::nullopt;
  if (host_.CollapsePollRunning() && !CollapseWarpsReported()) return std::nullopt;
  const std::vector<PixelRect> own = OwnWindows(host_, false);
  // The answer holds while the inputs and our windows stay as they are.
  if (quietCache_ && quietCache_->inputs == slept && quietCache_->windows == own) {
    return quietCache_->places;
  }
  quietCache_ = QuietCache{slept, own, QuietPlacesOver(slept, own)};
  return quietCache_->places;
}

std::optional<std::vector<PixelRect>> PollSleep::QuietPlacesOver(
    const PollInputs& slept, const std::vector<PixelRect>& own) const {
  DecisionField field = Field(slept);
  if (field.DiffersBelow()) return std::nullopt;
  const int width = field.Width();
  // Each row's runs of places where the decision differs and no window of
  // ours lies; a run the row above has too grows downward.
  std::vector<PixelRect> places;
  for (int y = 0; y < field.Rows(); ++y) {
    for (int x = 0; x < width;) {
      if (OnAny(own, {x, y}) || !field.DiffersAt({x, y})) {
        ++x;
        continue;
      }
      int end = x + 1;
      while (end < width && !OnAny(own, {end, y}) && field.DiffersAt({end, y})) ++end;
      const PixelRect run{x, y, end, y + 1};
      const auto above = std::find_if(places.begin(), places.end(), [&](const PixelRect& r) {
        return r.left == run.left && r.right == run.right && r.bottom == y;
      });
      if (above != places.end()) {
        above->bottom = y + 1;
      } else {
        places.push_back(run);
      }
      x = end;
    }
  }
  return places;
}

bool PollSleep::PollWarpsReported() {
  if (!pollSlept_ || !os_.input.ReportsCrossings()) return false;
  std::vector<PixelRect> covers = OwnWindows(host_, true);
  if (quietPlaces_) covers.insert(covers.end(), quietPlaces_->begin(), quietPlaces_->end());
  // The answer holds while the inputs and our windows stay as they are.
  if (pollCoverage_ && pollCoverage_->inputs == *pollSlept_ && pollCoverage_->windows == covers) {
    return pollCoverage_->reported;
  }
  pollCoverage_ = Coverage{*pollSlept_, covers, PollDecisionSeen(*pollSlept_, covers)};
  return pollCoverage_->reported;
}

bool PollSleep::PollDecisionSeen(const PollInputs& slept, const std::vector<PixelRect>& covers) {
  if (OnAny(OwnWindows(host_, false), slept.pointer)) return true;
  DecisionField field = Field(slept);
  for (int y = 0; y < field.Rows(); ++y) {
    for (int x = 0; x < field.Width(); ++x) {
      if (!OnAny(covers, {x, y}) && field.DiffersAt({x, y})) return false;
    }
  }
  return !field.DiffersBelow();
}

bool PollSleep::CollapseWarpsReported() {
  // The poll keeps the window expanded over most of the screen's top and
  // collapses it everywhere else: only a pointer on one of our windows
  // hears of every warp.
  return collapseSlept_ && os_.input.ReportsCrossings() &&
         OnAny(OwnWindows(host_, false), collapseSlept_->pointer);
}

}  // namespace autohide
