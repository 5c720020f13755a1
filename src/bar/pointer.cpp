// SPDX-License-Identifier: MIT
// The bar under the pointer: the slots' looks, clicks that open, drags
// that swap two slots, and the short paths handed to the shell.
#include "bar/pointer.h"

#include <algorithm>
#include <utility>
#include <vector>

#include "bar/bar.h"
#include "bar/bar_host.h"
#include "bar/slot_table.h"

namespace bar {

using platform::BitBlt;
using platform::RasterOp;
using platform::Surface;

namespace {

constexpr int kShortPathBuffer = 560;

// The screen rows that count as the bar's height for a drop of a dragged
// slot: y 0 to 32.
constexpr int kDropRows = 32;

void Tile(Surface& dst, int s, const Surface& tile, RasterOp op) {
  BitBlt(dst, slotX(s), 0, kSlotSize, kSlotSize, &tile, 0, 0, op);
}

}  // namespace

void Bar::SwapSlots() {
  BarState& b = state_;
  const int target = b.dragTargetSlot;
  const int pressed = b.pressedSlot;
  std::swap(b.SlotTable.At(b.currentGroup, target), b.SlotTable.At(b.currentGroup, pressed));
  const Surface& image = Picbarss_[b.currentGroup];
  picmove_.Cls();
  BitBlt(picmove_, 0, 0, kSlotSize, kSlotSize, &image, slotX(target), 0, RasterOp::And);
  Tile(Picbar_, target, picwhite_, RasterOp::Or);
  BitBlt(Picbar_, slotX(target), 0, kSlotSize, kSlotSize, &image, slotX(pressed), 0, RasterOp::And);
  Tile(Picbar_, pressed, picwhite_, RasterOp::Or);
  Tile(Picbar_, pressed, picmove_, RasterOp::And);
  CaptureEditedBar({target, pressed});
}

int Bar::PointerSlot(double x) const {
  // Past slot 50 there is no slot, and a slot beyond the bar's end cannot be
  // seen: a drag there would move a button out of sight.
  const int s = SlotAt(x);
  if (!IsSlot(s) || slotX(s) >= Picbar_.Width()) return kLogoArea;
  return s;
}

void Bar::Drawpushedbtn(int bindex) {
  Surface& tile = picpush_;
  tile.Cls();
  BitBlt(tile, 1, 1, kSlotSize - 1, kSlotSize - 1, &Picbarss_[state_.currentGroup], slotX(bindex),
         0, RasterOp::And);
  tile.Line(0, 0, 0, 32, platform::kBlack);
  tile.Line(0, 0, 32, 0, platform::kBlack);
  tile.Line(1, 1, 1, 32, platform::kBlack);
  tile.Line(1, 1, 32, 1, platform::kBlack);
}

void Bar::DrawNormalLook(int s) {
  if (IsSlot(s)) RestoreSlot(s);
}

void Bar::TintSlot(int s) {
  if (!IsSlot(s)) return;
  Tile(Picbar_, s, selcolor_, RasterOp::Or);
  MarkIfMissing(s);
}

void Bar::DrawHoverLook(int s) {
  DrawNormalLook(s);
  TintSlot(s);
}

void Bar::DrawPressedLook(int s) {
  if (!IsSlot(s)) return;
  Tile(Picbar_, s, picwhite_, RasterOp::Or);
  Tile(Picbar_, s, picpush_, RasterOp::And);
  Tile(Picbar_, s, selcolor_, RasterOp::Or);
  MarkIfMissing(s);
}

void Bar::DrawDragTargetLook(int s) {
  if (!IsSlot(s)) return;
  Tile(Picbar_, s, selcolor2_, RasterOp::Or);
  MarkIfMissing(s);
}

void Bar::PicbarPointerDown(int button, double x, double /*y*/) {
  BarState& b = state_;
  gesture_ = {};
  // The window manager does not focus the bar (it stands outside its
  // stacking), so a click gives it the keys itself.
  window_->TakeFocus();
  if (button == platform::kButtonRight) {
    b.contextSlot = static_cast<std::int16_t>(PointerSlot(x));
    OpenBarMenu();
    if (host_.Closing()) return;
  }
  const int s = PointerSlot(x);
  if (s < 0) return;
  Drawpushedbtn(s);
  DrawPressedLook(s);
  PicbarView_->Refresh();
  b.pressedSlot = static_cast<std::int16_t>(s);
  // The right button's release belongs to its menu, so its press starts no
  // click or drag.
  gesture_.pressed = button != platform::kButtonRight;
}

void Bar::PicbarPointerMove(int buttons, double x, double y) {
  BarState& b = state_;
  const int s = PointerSlot(x);
  if (s < 0) return;
  if (s != 0) host_.HideMenu();
  PicbarView_->SetToolTip(b.SlotTable.At(b.currentGroup, s));
  if (y <= kBarHeight) {
    host_.ExpandMessage();
    if (TargetMissing(s)) {
      host_.ShowMissingHint(b.SlotTable.At(b.currentGroup, s));
    } else {
      host_.ShowOpenHint(b.SlotTable.At(b.currentGroup, s));
    }
  }
  // A button held since a press that did not go down on a slot (the logo
  // area) drags nothing; the highlight follows the pointer as without one.
  if (buttons != 0 && gesture_.pressed) {
    if (s == b.pressedSlot) {
      DrawPressedLook(s);
    } else {
      DrawHoverLook(b.pressedSlot);
      if (s != b.dragTargetSlot) {
        DrawNormalLook(b.dragTargetSlot);
        DrawDragTargetLook(s);
        b.dragTargetSlot = static_cast<std::int16_t>(s);
      }
      gesture_.targetMarked = true;
    }
  } else if (s != b.highlightSlot) {
    DrawNormalLook(b.dragTargetSlot);
    DrawNormalLook(b.highlightSlot);
    TintSlot(s);
    b.highlightSlot = static_cast<std::int16_t>(s);
  }
  PicbarView_->Refresh();
}

void Bar::PicbarPointerUp(int /*button*/, double x, double /*y*/) {
  BarState& b = state_;
  const PointerGesture gesture = std::exchange(gesture_, PointerGesture{});
  // pressedSlot and dragTargetSlot may still hold an earlier press and
  // drag: a release that did not begin on a slot opens and swaps nothing.
  if (!gesture.pressed) return;
  const int s = PointerSlot(x);
  if (s >= 0 && s == b.pressedSlot) {
    DrawHoverLook(s);
    if (TellIfMissing(s)) return;
    os_.shell.Open(b.SlotTable.At(b.currentGroup, s), {});
    return;
  }
  if (os_.input.CursorPos().y > kDropRows) return;
  // Without a target marked in this drag the swap would move a button the
  // user never dragged anywhere.
  if (!gesture.targetMarked) return;
  SwapSlots();
}

void Bar::CaptureEditedBar(std::initializer_list<int> edited) {
  BarState& b = state_;
  Surface& image = Picbarss_[b.currentGroup];
  // A hover, pressed or drag-target look that another slot wears now would
  // otherwise stay in the group image for the rest of the run, and in its
  // cache file for good; such a slot keeps its clean image.
  struct Kept {
    int slot;
    Surface area;
  };
  std::vector<Kept> kept;
  // The missing mark is the bar's alone, too.
  std::vector<int> candidates{b.highlightSlot, b.pressedSlot, b.dragTargetSlot};
  for (int s = 0; s < kSlotsPerGroup; ++s)
    if (TargetMissing(s)) candidates.push_back(s);
  for (int s : candidates) {
    if (!IsSlot(s) || std::find(edited.begin(), edited.end(), s) != edited.end()) continue;
    if (std::any_of(kept.begin(), kept.end(), [s](const Kept& k) { return k.slot == s; })) continue;
    Surface area(kSlotSize, kSlotSize, platform::kWhite);
    BitBlt(area, 0, 0, kSlotSize, kSlotSize, &image, slotX(s), 0, RasterOp::Copy);
    Surface shown(kSlotSize, kSlotSize, platform::kWhite);
    BitBlt(shown, 0, 0, kSlotSize, kSlotSize, &Picbar_, slotX(s), 0, RasterOp::Copy);
    if (!(area == shown)) kept.push_back({s, std::move(area)});
  }
  CaptureBar(image, Picbar_);
  for (const Kept& k : kept)
    BitBlt(image, slotX(k.slot), 0, kSlotSize, kSlotSize, &k.area, 0, 0, RasterOp::Copy);
  CheckSlots(std::vector<int>(edited));
  DescribeToScreenReaders();
}

void Bar::LaunchSlot(int s) {
  if (!IsSlot(s)) return;
  if (TellIfMissing(s)) return;
  const std::string p = ShortPath(state_.SlotTable.At(state_.currentGroup, s));
  os_.shell.Open(p, {});
}

std::string Bar::ShortPath(const std::string& path) {
  std::string buffer(kShortPathBuffer, ' ');
  const std::string shortForm = os_.shell.ShortPathName(path);
  if (!shortForm.empty()) {
    // The call writes the short form and its NUL over the blanks. One
    // longer than the buffer (the long path, where the volume makes no
    // short names) is kept whole rather than lost.
    const std::string written = shortForm + '\0';
    buffer.replace(0, std::min(written.size(), buffer.size()), written);
  }
  return CutAtNul(buffer);
}

std::string CutAtNul(const std::string& text) {
  const std::size_t nul = text.find('\0');
  return nul == std::string::npos ? text : text.substr(0, nul);
}

}  // namespace bar
