// SPDX-License-Identifier: MIT
#include <algorithm>

#include "autohide/auto_hide.h"

namespace autohide {

std::optional<WindowPlace> AutoHide::CurrentTab() const {
  if (!host_.SelectThreeMode()) return std::nullopt;
  const int g = host_.CurrentGroup();
  if (g < 0 || g >= kTabs) return std::nullopt;
  return host_.TabPlace(g);
}

void AutoHide::RaisingTick() {
  const WindowPlace bar = host_.BarPlace();
  const int height = bar.height;
  if (bar.top > -height) {
    // appearSpeed may have changed between the ends; the last step stops
    // exactly at the top, and the followers compare against the step made.
    const int top = std::max(bar.top - host_.AppearSpeed() * platform::kTwipsPerPixel, -height);
    const int step = bar.top - top;
    host_.MoveBar(top);
    const int bottom = top + height;
    if (const auto msg = host_.MessagePlace(); msg && bottom >= msg->top - step) {
      host_.MoveMessage(bottom);
    }
    if (const auto tab = CurrentTab(); tab && bottom >= tab->top - step) {
      host_.MoveTab(host_.CurrentGroup(), bottom);
    }
    return;
  }
  if (host_.SelectThreeMode()) {
    slide_.barLowered = false;
    if (CurrentTab()) host_.MoveTab(host_.CurrentGroup(), 0);
  }
  Timermove_->SetEnabled(false);
}

void AutoHide::LoweringTick() {
  const WindowPlace bar = host_.BarPlace();
  if (bar.top < 0) {
    const int height = bar.height;
    const int top = std::min(bar.top + host_.AppearSpeed() * platform::kTwipsPerPixel, 0);
    host_.MoveBar(top);
    const int bottom = top + height;
    if (const auto msg = host_.MessagePlace(); msg && bottom >= msg->top) host_.MoveMessage(bottom);
    if (host_.SelectThreeMode()) slide_.barLowered = true;
    // The tab goes straight to its place under the fully lowered bar.
    if (const auto tab = CurrentTab(); tab && bottom >= tab->top) {
      host_.MoveTab(host_.CurrentGroup(), height);
    }
    host_.BringBarToFront();
    return;
  }
  Timermove_->SetEnabled(false);
}

void AutoHide::StartSlide(std::int16_t direction) {
  slide_.slideDirection = direction;
  Timermove_->SetEnabled(true);
}

void AutoHide::SlideTick() {
  if (slide_.slideDirection == kRaise) {
    RaisingTick();
  } else {
    LoweringTick();
  }
}

}  // namespace autohide
