#include "bar/form1.h"

#include <utility>

#include "app/launcher.h"
#include "autohide/poll.h"
#include "autohide/slide.h"
#include "bar/keyboard.h"
#include "bar/logo.h"
#include "bar/pointer.h"
#include "bar/slot_editing.h"
#include "bar/slot_table.h"
#include "pictures/builtin_pictures.h"

namespace bar {

using platform::Surface;
using platform::SystemColor;

Form1::Form1(app::Launcher& app) : app_(app) {
  auto& ws = app.os.windows;
  const platform::Color menu = ws.SystemColorOf(SystemColor::Menu);
  const platform::Color windowColor = ws.SystemColorOf(SystemColor::Window);

  platform::WindowOptions options;
  options.caption = "Mendle Launch";
  options.frame = platform::WindowFrame::None;
  options.taskbarEntry = false;
  options.height = kBarHeight * platform::kTwipsPerPixel;
  window = ws.CreateWindow(options);
  window->onCloseRequest = [this] { app_.Unload(); };

  Picbar = Surface(0, kBarHeight, menu);
  for (auto& image : Picbarss) image = Surface(0, kBarHeight, platform::kWhite);
  whitebar = Surface(0, kBarHeight, platform::kWhite);
  picwhite = Surface(kSlotSize, kSlotSize, platform::kWhite);
  gray = Surface(kSlotSize, kSlotSize, menu);
  picpush = Surface(kSlotSize, kSlotSize, windowColor);
  picmove = Surface(kSlotSize, kSlotSize, windowColor);
  selcolor = Surface(kSlotSize, kSlotSize, ws.SystemColorOf(SystemColor::ActiveCaption));
  selcolor2 = Surface(kSlotSize, kSlotSize, platform::Rgb(0, 0, 255));

  Picani = assets::BuiltinLogoStrip();

  PicbarView = window->CreateSurfaceView(Picbar);
  PicbarView->SetAcceptsDrops(true);
  PicbarView->onPointerDown = [this](int button, double x, double y) {
    PicbarPointerDown(app_, button, x, y);
  };
  PicbarView->onPointerMove = [this](int buttons, double x, double y) {
    PicbarPointerMove(app_, buttons, x, y);
  };
  PicbarView->onPointerUp = [this](int button, double x, double y) {
    PicbarPointerUp(app_, button, x, y);
  };
  PicbarView->onDrop = [this](const platform::DropData& data, double x, double) {
    PicbarDrop(app_, data, x);
  };
  window->onKeyDown = [this](int virtualKey) { Form1KeyDown(app_, virtualKey); };

  timeranme = ws.CreateTimer(100, true, [this] { LogoTick(app_); });

  // Made one after the other: where both fall due together, the poll
  // ticks first and Timermove right after it.
  Timerstate = ws.CreateTimer(10, true, [this] { autohide::PollTick(app_); });
  Timermove = ws.CreateTimer(10, true, [this] { autohide::SlideTick(app_); });
}

void Form1::SetLogoStrip(std::optional<platform::Surface> picture) {
  Picani = picture ? std::move(*picture) : assets::BuiltinLogoStrip();
}

void Form1::Place() {
  const int width = app_.os.screen.WidthTwips() - kFreeRightPixels * platform::kTwipsPerPixel;
  const int height = kBarHeight * platform::kTwipsPerPixel;
  window->Move(0, 0);
  window->Resize(width, height);
  PicbarView->SetBounds(0, 0, width, height);
  Picbar.Resize(width / platform::kTwipsPerPixel, kBarHeight);
  whitebar.Resize(width / platform::kTwipsPerPixel, kBarHeight);
}

}  // namespace bar
