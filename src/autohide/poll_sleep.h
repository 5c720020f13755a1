// SPDX-License-Identifier: MIT
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "autohide/autohide_host.h"
#include "autohide/poll.h"
#include "platform/platform.h"
#include "platform/window.h"

namespace autohide {

class DecisionField;

using platform::PixelRect;

// Lets the two pointer polls, Timerstate (10 ms) and the message window's
// collapse poll Timer1 (1 ms), sleep while the pointer is still and nothing
// else changes, so that a resting launcher costs almost nothing.
//
// A tick whose inputs come out of it unchanged changed nothing; with the
// same inputs the next tick decides the same again, and so does every one
// after it. The poll then sleeps on those inputs. It wakes, and ticks again
// at the moment its timer would have ticked next, when the pointer moves
// (the platform reports motion), when a handler of the program has changed
// an input, or when the pointer moved without a report (another program
// warped it). A move to a place the platform knows without asking (the
// pointer is on one of our windows) where the tick would decide the same
// wakes nothing: the poll sleeps on with the new place.
//
// Warps are heard of where the platform reports crossings: a warp onto,
// off or across one of the program's windows comes as a report. A sleeping
// poll whose pointer rests on one of them hears of every warp; one whose
// pointer rests elsewhere hears of every warp that matters when each place
// where its decision would differ lies on one of them (with the bar up, the
// strip at the top edge lies on the message window or the tabs). Only
// otherwise (no crossings reported; the message window dragged away from
// the top edge; the pointer resting off our windows while the collapse
// poll runs) does a slow check look at the pointer. One gap is left to the
// next report: the top edge's column just right of the message window (or
// of the last tab), which the strips include and the windows do not.
//
// While the bar is wholly up and the poll sleeps, it listens only where it
// can be called: the program asks the platform for reports from its own
// windows alone, and watches the places of the strips that none of them
// covers (the gap above, or the whole strip of a message window dragged
// away from the top edge). A hand working in another program then wakes
// nothing. Everywhere else (the bar down or sliding, the collapse poll
// running with the pointer off our windows) it hears of motion anywhere.
//
// One cycle is not a fixed point but repeats every two ticks: with the
// pointer over the lowered bar each poll tick enables Timermove, whose next
// tick finds the bar at the end and disables itself. Both timers sleep
// then, and waking restores Timermove to what that cycle would have made of
// it by now.
//
// Without motion reports nothing ever sleeps: the polls are the plain
// timers, and so is the logo's, which otherwise rests while the bar is up.
// A platform that reports crossings but not motion elsewhere lets the
// polls sleep only where they listen to their own windows and places.
class PollSleep {
 public:
  // How often a sleeping poll still looks at the pointer, for moves that
  // nobody reports.
  static constexpr int kWarpCheckMs = 250;

  // What a poll tick would read now, with the pointer given.
  using PollReader = std::function<PollInputs(platform::Point)>;

  // Hooks the platform's motion reports and its after-handler calls; the
  // two timers are the poll's (Timerstate) and the slide's (Timermove).
  PollSleep(platform::Platform& os, AutohideHost& host, platform::Timer& poll,
            platform::Timer& slide, PollReader read);
  ~PollSleep();
  PollSleep(const PollSleep&) = delete;
  PollSleep& operator=(const PollSleep&) = delete;

  // After a Timerstate tick that read these inputs and made this decision.
  void AfterPollTick(const PollInputs& before, const PollDecision& decision);
  // After a tick of the collapse poll that read this pointer and left the
  // window as it was.
  void AfterCollapseTick(platform::Point pointer);

  bool PollAsleep() const { return pollSlept_.has_value(); }
  bool CollapseAsleep() const { return collapseSlept_.has_value(); }
  // Whether it listens only to its own windows and the watched places.
  bool ListensOnlyToItsOwn() const { return quietPlaces_.has_value(); }

 private:
  void PointerMoved();
  void HandlerDone();
  void HandlerStart();
  void WarpCheck();
  void WakePoll();
  void WakeCollapse();
  // What the platform is asked to report, and the slow check where it
  // does not report enough.
  void UpdateWarpCheck();
  // The places to watch when the poll can listen to its own windows alone
  // while it sleeps on these inputs; nothing when it cannot.
  std::optional<std::vector<PixelRect>> QuietPlaces(const PollInputs& slept);
  // The places where the decision of a poll asleep on slept could change.
  DecisionField Field(const PollInputs& slept) const;
  std::optional<std::vector<PixelRect>> QuietPlacesOver(const PollInputs& slept,
                                                        const std::vector<PixelRect>& own) const;
  void Listen(std::optional<std::vector<PixelRect>> places);
  // Whether the platform reports every warp that could wake this poll.
  bool PollWarpsReported();
  bool PollDecisionSeen(const PollInputs& slept, const std::vector<PixelRect>& covers);
  bool CollapseWarpsReported();

  // What the collapse poll reads, as its host shows it.
  struct CollapseView {
    platform::Point pointer;
    WindowPlace bar, message, menu;
    bool selectThreeMode = false;
    bool operator==(const CollapseView&) const = default;
  };
  CollapseView ReadCollapseView(platform::Point pointer) const;

  platform::Platform& os_;
  AutohideHost& host_;
  platform::Timer& poll_;
  platform::Timer& slide_;
  PollReader read_;
  // The inputs a sleeping poll slept on.
  std::optional<PollInputs> pollSlept_;
  bool slideSleeps_ = false;
  std::optional<CollapseView> collapseSlept_;
  std::unique_ptr<platform::Timer> warpCheck_;
  // The last answer of PollWarpsReported, with what it was worked out from.
  struct Coverage {
    PollInputs inputs;
    std::vector<PixelRect> windows;
    bool reported = false;
  };
  std::optional<Coverage> pollCoverage_;
  // The places watched while listening to our own windows alone.
  std::optional<std::vector<PixelRect>> quietPlaces_;
  // The last answer of QuietPlacesOver, with what it was worked out from.
  struct QuietCache {
    PollInputs inputs;
    std::vector<PixelRect> windows;
    std::optional<std::vector<PixelRect>> places;
  };
  std::optional<QuietCache> quietCache_;
};

}  // namespace autohide
