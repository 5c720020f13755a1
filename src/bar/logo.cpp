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
  BitBlt(Picbar, 0, 0, kSlotSize, kSlotSize, &picwhite, 0, 0, RasterOp::Or);
  BitBlt(Picbar, kSlotSize, 0, kSlotSize, kSlotSize, &picwhite, 0, 0, RasterOp::Or);
  BitBlt(Picbar, 0, 0, kLogoWidth, kBarHeight, &Picani, 0, kBarHeight * b.logoFrame, RasterOp::And);
  PicbarView->Refresh();
  b.logoFrame = static_cast<std::int16_t>(b.logoFrame + 1);
  if (b.logoFrame > LogoFrames(Picani) - 1) b.logoFrame = 0;
}

void Bar::RestLogoWhileHidden() {
  const platform::Window& bar = *window;
  if (bar.Top() == -bar.Height()) timeranme->Sleep();
}

void Bar::CatchUpLogo() {
  if (!timeranme->Asleep()) return;
  const std::int64_t skipped = timeranme->Wake();
  if (skipped <= 0) return;
  // Each tick paints the whole logo area, so only the last skipped one
  // shows: its frame, then the step past it.
  BarState& b = state_;
  const int frames = LogoFrames(Picani);
  b.logoFrame = static_cast<std::int16_t>((b.logoFrame + (skipped - 1) % frames) % frames);
  LogoTick();
}

}  // namespace bar
