// SPDX-License-Identifier: MIT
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
  window_ = ws.CreateWindow(options);
  window_->onCloseRequest = [this] { host_.Unload(); };

  Picbar_ = Surface(0, kBarHeight, menu);
  for (auto& image : Picbarss_) image = Surface(0, kBarHeight, platform::kWhite);
  picwhite_ = Surface(kSlotSize, kSlotSize, platform::kWhite);
  gray_ = Surface(kSlotSize, kSlotSize, menu);
  picpush_ = Surface(kSlotSize, kSlotSize, windowColor);
  picmove_ = Surface(kSlotSize, kSlotSize, windowColor);
  selcolor_ = Surface(kSlotSize, kSlotSize, ws.SystemColorOf(SystemColor::ActiveCaption));
  selcolor2_ = Surface(kSlotSize, kSlotSize, platform::Rgb(0, 0, 255));

  Picani_ = assets::BuiltinLogoStrip();

  PicbarView_ = window_->CreateSurfaceView(Picbar_);
  PicbarView_->SetAcceptsDrops(true);
  PicbarView_->onPointerDown = [this](int button, double x, double y) {
    PicbarPointerDown(button, x, y);
  };
  PicbarView_->onPointerMove = [this](int buttons, double x, double y) {
    PicbarPointerMove(buttons, x, y);
  };
  PicbarView_->onPointerUp = [this](int button, double x, double y) {
    PicbarPointerUp(button, x, y);
  };
  PicbarView_->onDrop = [this](const platform::DropData& data, double x, double) {
    PicbarDrop(data, x);
  };
  PicbarView_->onAccessibleAction = [this](int item) { AccessibleAction(item); };
  window_->onKeyDown = [this](int virtualKey) { KeyDown(virtualKey); };
  window_->onFocusLost = [this] { FocusLost(); };

  timeranme_ = ws.CreateTimer(100, true, [this] { LogoTick(); });
}

void Bar::SetLogoStrip(std::optional<platform::Surface> picture) {
  Picani_ = picture ? std::move(*picture) : assets::BuiltinLogoStrip();
  // A strip of fewer frames than the last one starts again from its first.
  if (state_.logoFrame >= LogoFrames(Picani_)) state_.logoFrame = 0;
}

void Bar::Place() {
  PlaceAt(0);
}

void Bar::PlaceAt(int top) {
  const int width = os_.screen.WidthTwips() - kFreeRightPixels * platform::kTwipsPerPixel;
  const int height = kBarHeight * platform::kTwipsPerPixel;
  window_->Move(0, top);
  window_->Resize(width, height);
  PicbarView_->SetBounds(0, 0, width, height);
  Picbar_.Resize(width / platform::kTwipsPerPixel, kBarHeight);
}

void Bar::FollowScreen() {
  PlaceAt(window_->Top());
  BarState& b = state_;
  const int shown = b.currentGroup;
  for (int g = 0; g < kGroups; ++g) {
    if (b.groupDrawn[g] != 1 && g != shown) continue;
    b.currentGroup = static_cast<std::int16_t>(g);
    RebuildGroupImage();
  }
  b.currentGroup = static_cast<std::int16_t>(shown);
  ComposeBar();
  // The bar composed anew wears no hover look: the slot the pointer was on
  // takes it again, or, gone past the new width, is no longer the one lit.
  const int lit = b.highlightSlot;
  b.highlightSlot = kNoHighlight;
  if (IsSlot(lit) && slotX(lit) < Picbar_.Width()) {
    TintSlot(lit);
    b.highlightSlot = static_cast<std::int16_t>(lit);
  }
  PicbarView_->Refresh();
}

void Bar::SetTop(int top) {
  const int hidden = -window_->Height();
  const bool comesDown = window_->Top() <= hidden && top > hidden;
  window_->Move(window_->Left(), top);
  // A drive may have come or gone while nobody could see the bar.
  if (comesDown) CheckTargets();
}

void Bar::Show() {
  window_->Show();
}

void Bar::BringToFront() {
  window_->SetTopmost(1);
}

void Bar::ShowFirstGroup() {
  for (int g = 0; g < kGroups; ++g) {
    if (host_.ImageCacheEnabled() && LoadGroupCache(g)) state_.groupDrawn[g] = 1;
  }
  if (state_.groupDrawn[state_.currentGroup] != 1) RebuildGroupImage();
  ComposeBar();
  CheckTargets();
}

const std::string& Bar::SlotPath(int s) const {
  return state_.SlotTable.At(state_.currentGroup, s);
}

void Bar::SetCurrentGroup(int g) {
  state_.currentGroup = static_cast<std::int16_t>(g);
  missing_.reset();
}

void Bar::ClearHighlight() {
  RestoreSlot(state_.highlightSlot);
  state_.highlightSlot = kNoHighlight;
}

}  // namespace bar
