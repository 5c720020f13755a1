// SPDX-License-Identifier: MIT
// The logo animation in the bar's logo area.
#include <cstdint>

#include "bar/bar.h"
#include "bar/slot_table.h"

namespace bar {

using platform::BitBlt;
using platform::RasterOp;

int LogoFrames(const platform::Surface& strip) {
  return std::max(1, strip.Height() / kBarHeight);
}

void Bar::LogoTick() {
  CatchUpLogo();
  BarState& b = state_;
  BitBlt(Picbar_, 0, 0, kSlotSize, kSlotSize, &picwhite_, 0, 0, RasterOp::Or);
  BitBlt(Picbar_, kSlotSize, 0, kSlotSize, kSlotSize, &picwhite_, 0, 0, RasterOp::Or);
  BitBlt(Picbar_, 0, 0, kLogoWidth, kBarHeight, &Picani_, 0, kBarHeight * b.logoFrame,
         RasterOp::And);
  PicbarView_->Refresh();
  b.logoFrame = static_cast<std::int16_t>(b.logoFrame + 1);
  if (b.logoFrame > LogoFrames(Picani_) - 1) b.logoFrame = 0;
}

void Bar::RestLogoWhileHidden() {
  const platform::Window& bar = *window_;
  if (bar.Top() == -bar.Height()) timeranme_->Sleep();
}

void Bar::CatchUpLogo() {
  if (!timeranme_->Asleep()) return;
  const std::int64_t skipped = timeranme_->Wake();
  if (skipped <= 0) return;
  // Each tick paints the whole logo area, so only the last skipped one
  // shows: its frame, then the step past it.
  BarState& b = state_;
  const int frames = LogoFrames(Picani_);
  b.logoFrame = static_cast<std::int16_t>((b.logoFrame + (skipped - 1) % frames) % frames);
  LogoTick();
}

}  // namespace bar
