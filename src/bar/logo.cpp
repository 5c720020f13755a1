#include "bar/logo.h"

#include "app/launcher.h"
#include "bar/form1.h"
#include "bar/slot_table.h"

namespace bar {

using platform::BitBlt;
using platform::RasterOp;

void LogoTick(app::Launcher& app) {
  Form1& f = *app.form1;
  BarState& b = app.bar;
  BitBlt(f.Picbar, 0, 0, kSlotSize, kSlotSize, &f.picwhite, 0, 0, RasterOp::Or);
  BitBlt(f.Picbar, kSlotSize, 0, kSlotSize, kSlotSize, &f.picwhite, 0, 0, RasterOp::Or);
  BitBlt(f.Picbar, 0, 0, kLogoWidth, kBarHeight, &f.Picani, 0, kBarHeight * b.logoFrame,
         RasterOp::And);
  f.PicbarView->Refresh();
  b.logoFrame = static_cast<std::int16_t>(b.logoFrame + 1);
  if (b.logoFrame > 3) b.logoFrame = 0;
}

}  // namespace bar
