// SPDX-License-Identifier: MIT
#pragma once

#include <cstdint>
#include <memory>

#include "autohide/autohide_host.h"
#include "autohide/poll.h"
#include "autohide/poll_sleep.h"
#include "autohide/slide_state.h"
#include "platform/platform.h"

namespace autohide {

// The bar's hide-and-slide behaviour: the auto-hide poll Timerstate, the
// slide Timermove, their state, and the sleep that lets both rest while
// nothing changes. It sees the windows only through its host.
class AutoHide {
 public:
  // Makes the two timers, the poll first: where both fall due together,
  // the poll ticks first and Timermove right after it.
  AutoHide(platform::Platform& os, AutohideHost& host);
  AutoHide(const AutoHide&) = delete;
  AutoHide& operator=(const AutoHide&) = delete;

  // What a tick would read now, with the pointer given. Makes no window.
  PollInputs ReadPollInputs(platform::Point pointer) const;
  // One tick of Timerstate, the auto-hide poll.
  void PollTick();
  // Starts a slide: slideDirection := direction (kLower or kRaise) and
  // Timermove enabled. A running slide goes on; a new direction takes
  // effect on its next tick.
  void StartSlide(std::int16_t direction);
  // One tick of Timermove: moves the bar one step of appearSpeed pixels and
  // carries the windows hanging under it, or stops the timer at the end of
  // the travel. A step that would pass an end stops exactly at it.
  void SlideTick();
  // Brings the bar down to show where it is (a second copy was started):
  // it stays down until the pointer has been on it.
  void HoldDown();
  // Ends a hold without the pointer: the bar slides up or stays as the
  // pointer's place decides.
  void ReleaseHold() { slide_.heldDown = false; }
  // After a tick of the message window's collapse poll that read pointer.
  void AfterCollapseTick(platform::Point pointer);

  const SlideState& Slide() const { return slide_; }
  const platform::Timer& PollTimer() const { return *Timerstate_; }
  const platform::Timer& SlideTimer() const { return *Timermove_; }
  bool PollAsleep() const { return sleep_->PollAsleep(); }
  bool CollapseAsleep() const { return sleep_->CollapseAsleep(); }
  bool ListensOnlyToItsOwn() const { return sleep_->ListensOnlyToItsOwn(); }

 private:
  void Apply(const PollDecision& d);
  void RaisingTick();
  void LoweringTick();
  // The tab of the current group in select-three mode, while it exists.
  std::optional<WindowPlace> CurrentTab() const;

  AutohideHost& host_;
  platform::Input& input_;
  SlideState slide_;
  // The last tick found the pointer on the top edge's strip or a tab, here.
  bool touchedTopEdge_ = false;
  platform::Point touchedAt_;
  std::unique_ptr<platform::Timer> Timerstate_;  // the auto-hide poll, 10 ms
  std::unique_ptr<platform::Timer> Timermove_;   // the slide, 10 ms
  // Last, so that it is gone before the timers it puts to sleep.
  std::unique_ptr<PollSleep> sleep_;
};

}  // namespace autohide
