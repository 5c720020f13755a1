#include "bar/logo.h"

#include <cstdint>

#include "app/launcher.h"
#include "bar/form1.h"
#include "bar/slot_table.h"

namespace bar {

using platform::BitBlt;
using platform::RasterOp;

constexpr int kLogoFrames = 4;

void LogoTick(app::Launcher& app) {
  CatchUpLogo(app);
  Form1& f = *app.form1;
  BarState& b = app.bar;
  BitBlt(f.Picbar, 0, 0, kSlotSize, kSlotSize, &f.picwhite, 0, 0, RasterOp::Or);
  BitBlt(f.Picbar, kSlotSize, 0, kSlotSize, kSlotSize, &f.picwhite, 0, 0, RasterOp::Or);
  BitBlt(f.Picbar, 0, 0, kLogoWidth, kBarHeight, &f.Picani, 0, kBarHeight * b.logoFrame,
         RasterOp::And);
  f.PicbarView->Refresh();
  b.logoFrame = static_cast<std::int16_t>(b.logoFrame + 1);
  if (b.logoFrame > kLogoFrames - 1) b.logoFrame = 0;
}

void RestLogoWhileHidden(app::Launcher& app) {
  if (!app.form1) return;
  const platform::Window& bar = *app.form1->window;
  if (bar.Top() == -bar.Height()) app.form1->timeranme->Sleep();
}

void CatchUpLogo(app::Launcher& app) {
  if (!app.form1 || !app.form1->timeranme->Asleep()) return;
  const std::int64_t skipped = app.form1->timeranme->Wake();
  if (skipped <= 0) return;
  // Each tick paints the whole logo area, so only the last skipped one
  // shows: its frame, then the step past it.
  BarState& b = app.bar;
  b.logoFrame =
      static_cast<std::int16_t>((b.logoFrame + (skipped - 1) % kLogoFrames) % kLogoFrames);
  LogoTick(app);
}

}  // namespace bar
