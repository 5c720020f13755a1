#include "bar/bar.h"

#include <utility>

#include "bar/bar_host.h"
#include "bar/slot_table.h"
#include "pictures/builtin_pictures.h"

namespace bar {

using platform::Surface;
using platform::SystemColor;

Bar::Bar(platform::Platform& os, BarHost& host) : os_(os), host_(host) {
  auto& ws = os.windows;
  const platform::Color menu = ws.SystemColorOf(SystemColor::Menu);
  const platform::Color windowColor = ws.SystemColorOf(SystemColor::Window);

  platform::WindowOptions options;
  options.caption = "Mendle Launch";
  options.frame = platform::WindowFrame::None;
  options.taskbarEntry = false;
  options.height = kBarHeight * platform::kTwipsPerPixel;
  window = ws.CreateWindow(options);
  window->onCloseRequest = [this] { host_.Unload(); };

  Picbar = Surface(0, kBarHeight, menu);
  for (auto& image : Picbarss) image = Surface(0, kBarHeight, platform::kWhite);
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
    PicbarPointerDown(button, x, y);
  };
  PicbarView->onPointerMove = [this](int buttons, double x, double y) {
    PicbarPointerMove(buttons, x, y);
  };
  PicbarView->onPointerUp = [this](int button, double x, double y) {
    PicbarPointerUp(button, x, y);
  };
  PicbarView->onDrop = [this](const platform::DropData& data, double x, double) {
    PicbarDrop(data, x);
  };
  window->onKeyDown = [this](int virtualKey) { KeyDown(virtualKey); };

  timeranme = ws.CreateTimer(100, true, [this] { LogoTick(); });
}

void Bar::SetLogoStrip(std::optional<platform::Surface> picture) {
  Picani = picture ? std::move(*picture) : assets::BuiltinLogoStrip();
  // A strip of fewer frames than the last one starts again from its first.
  if (state_.logoFrame >= LogoFrames(Picani)) state_.logoFrame = 0;
}

void Bar::Place() {
  const int width = os_.screen.WidthTwips() - kFreeRightPixels * platform::kTwipsPerPixel;
  const int height = kBarHeight * platform::kTwipsPerPixel;
  window->Move(0, 0);
  window->Resize(width, height);
  PicbarView->SetBounds(0, 0, width, height);
  Picbar.Resize(width / platform::kTwipsPerPixel, kBarHeight);
}

void Bar::ShowFirstGroup() {
  for (int g = 0; g < kGroups; ++g) {
    if (host_.ImageCacheEnabled() && LoadGroupCache(g)) state_.groupDrawn[g] = 1;
  }
  if (state_.groupDrawn[state_.currentGroup] != 1) RebuildGroupImage();
  ComposeBar();
}

const std::string& Bar::SlotPath(int s) const {
  return state_.SlotTable.At(state_.currentGroup, s);
}

void Bar::SetCurrentGroup(int g) {
  state_.currentGroup = static_cast<std::int16_t>(g);
}

void Bar::ClearHighlight() {
  RestoreSlot(state_.highlightSlot);
  state_.highlightSlot = kNoHighlight;
}

}  // namespace bar
