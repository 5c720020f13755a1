#include "bar/pointer.h"

#include <algorithm>
#include <utility>
#include <vector>

#include "app/launcher.h"
#include "bar/bar_menu.h"
#include "bar/form1.h"
#include "bar/group_images.h"
#include "bar/slot_table.h"
#include "menu/frmpopup.h"
#include "message/message_ops.h"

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

// The swap of a slot dragged onto another: paths, images on the bar, and
// the group image recaptured so that the swap lasts.
void SwapSlots(app::Launcher& app) {
  BarState& b = app.bar;
  Form1& f = *app.form1;
  const int target = b.dragTargetSlot;
  const int pressed = b.pressedSlot;
  std::swap(b.SlotTable.At(b.currentGroup, target), b.SlotTable.At(b.currentGroup, pressed));
  const Surface& image = f.Picbarss[b.currentGroup];
  f.picmove.Cls();
  BitBlt(f.picmove, 0, 0, kSlotSize, kSlotSize, &image, slotX(target), 0, RasterOp::And);
  Tile(f.Picbar, target, f.picwhite, RasterOp::Or);
  BitBlt(f.Picbar, slotX(target), 0, kSlotSize, kSlotSize, &image, slotX(pressed), 0,
         RasterOp::And);
  Tile(f.Picbar, pressed, f.picwhite, RasterOp::Or);
  Tile(f.Picbar, pressed, f.picmove, RasterOp::And);
  CaptureEditedBar(app, {target, pressed});
}

}  // namespace

int PointerSlot(const app::Launcher& app, double x) {
  // Past slot 50 there is no slot, and a slot beyond the bar's end cannot be
  // seen: a drag there would move a button out of sight.
  const int s = SlotAt(x);
  if (!IsSlot(s) || slotX(s) >= app.form1->Picbar.Width()) return kLogoArea;
  return s;
}

void Drawpushedbtn(app::Launcher& app, int bindex) {
  Form1& f = *app.form1;
  Surface& tile = f.picpush;
  tile.Cls();
  BitBlt(tile, 1, 1, kSlotSize - 1, kSlotSize - 1, &f.Picbarss[app.bar.currentGroup], slotX(bindex),
         0, RasterOp::And);
  tile.Line(0, 0, 0, 32, platform::kBlack);
  tile.Line(0, 0, 32, 0, platform::kBlack);
  tile.Line(1, 1, 1, 32, platform::kBlack);
  tile.Line(1, 1, 32, 1, platform::kBlack);
}

void DrawNormalLook(app::Launcher& app, int s) {
  if (IsSlot(s)) RestoreSlot(app, s);
}

void TintSlot(app::Launcher& app, int s) {
  if (IsSlot(s)) Tile(app.form1->Picbar, s, app.form1->selcolor, RasterOp::Or);
}

void DrawHoverLook(app::Launcher& app, int s) {
  DrawNormalLook(app, s);
  TintSlot(app, s);
}

void DrawPressedLook(app::Launcher& app, int s) {
  if (!IsSlot(s)) return;
  Form1& f = *app.form1;
  Tile(f.Picbar, s, f.picwhite, RasterOp::Or);
  Tile(f.Picbar, s, f.picpush, RasterOp::And);
  Tile(f.Picbar, s, f.selcolor, RasterOp::Or);
}

void DrawDragTargetLook(app::Launcher& app, int s) {
  if (IsSlot(s)) Tile(app.form1->Picbar, s, app.form1->selcolor2, RasterOp::Or);
}

void PicbarPointerDown(app::Launcher& app, int button, double x, double /*y*/) {
  BarState& b = app.bar;
  Form1& f = *app.form1;
  f.gesture = {};
  // The window manager does not focus the bar (it stands outside its
  // stacking), so a click gives it the keys itself.
  f.window->TakeFocus();
  if (button == platform::kButtonRight) {
    b.contextSlot = static_cast<std::int16_t>(PointerSlot(app, x));
    OpenBarMenu(app);
    if (app.Closing()) return;
  }
  const int s = PointerSlot(app, x);
  if (s < 0) return;
  Drawpushedbtn(app, s);
  DrawPressedLook(app, s);
  f.PicbarView->Refresh();
  b.pressedSlot = static_cast<std::int16_t>(s);
  // The right button's release belongs to its menu, so its press starts no
  // click or drag.
  f.gesture.pressed = button != platform::kButtonRight;
}

void PicbarPointerMove(app::Launcher& app, int buttons, double x, double y) {
  BarState& b = app.bar;
  Form1& f = *app.form1;
  const int s = PointerSlot(app, x);
  if (s < 0) return;
  if (s != 0 && app.popup) app.popup->window->Hide();
  f.PicbarView->SetToolTip(b.SlotTable.At(b.currentGroup, s));
  if (y <= kBarHeight) {
    message::ExpandMessage(app);
    message::ShowOpenHint(app, s);
  }
  // A button held since a press that did not go down on a slot (the logo
  // area) drags nothing; the highlight follows the pointer as without one.
  if (buttons != 0 && f.gesture.pressed) {
    if (s == b.pressedSlot) {
      DrawPressedLook(app, s);
    } else {
      DrawHoverLook(app, b.pressedSlot);
      if (s != b.dragTargetSlot) {
        DrawNormalLook(app, b.dragTargetSlot);
        DrawDragTargetLook(app, s);
        b.dragTargetSlot = static_cast<std::int16_t>(s);
      }
      f.gesture.targetMarked = true;
    }
  } else if (s != b.highlightSlot) {
    DrawNormalLook(app, b.dragTargetSlot);
    DrawNormalLook(app, b.highlightSlot);
    TintSlot(app, s);
    b.highlightSlot = static_cast<std::int16_t>(s);
  }
  f.PicbarView->Refresh();
}

void PicbarPointerUp(app::Launcher& app, int /*button*/, double x, double /*y*/) {
  BarState& b = app.bar;
  Form1& f = *app.form1;
  const PointerGesture gesture = std::exchange(f.gesture, PointerGesture{});
  // pressedSlot and dragTargetSlot may still hold an earlier press and
  // drag: a release that did not begin on a slot opens and swaps nothing.
  if (!gesture.pressed) return;
  const int s = PointerSlot(app, x);
  if (s >= 0 && s == b.pressedSlot) {
    DrawHoverLook(app, s);
    app.os.shell.Open(b.SlotTable.At(b.currentGroup, s), {});
    return;
  }
  if (app.os.input.CursorPos().y > kDropRows) return;
  // Without a target marked in this drag the swap would move a button the
  // user never dragged anywhere.
  if (!gesture.targetMarked) return;
  SwapSlots(app);
}

void CaptureEditedBar(app::Launcher& app, std::initializer_list<int> edited) {
  BarState& b = app.bar;
  Form1& f = *app.form1;
  Surface& image = f.Picbarss[b.currentGroup];
  // A hover, pressed or drag-target look that another slot wears now would
  // otherwise stay in the group image for the rest of the run, and in its
  // cache file for good; such a slot keeps its clean image.
  struct Kept {
    int slot;
    Surface area;
  };
  std::vector<Kept> kept;
  for (int s : {static_cast<int>(b.highlightSlot), static_cast<int>(b.pressedSlot),
                static_cast<int>(b.dragTargetSlot)}) {
    if (!IsSlot(s) || std::find(edited.begin(), edited.end(), s) != edited.end()) continue;
    if (std::any_of(kept.begin(), kept.end(), [s](const Kept& k) { return k.slot == s; })) continue;
    Surface area(kSlotSize, kSlotSize, platform::kWhite);
    BitBlt(area, 0, 0, kSlotSize, kSlotSize, &image, slotX(s), 0, RasterOp::Copy);
    Surface shown(kSlotSize, kSlotSize, platform::kWhite);
    BitBlt(shown, 0, 0, kSlotSize, kSlotSize, &f.Picbar, slotX(s), 0, RasterOp::Copy);
    if (!(area == shown)) kept.push_back({s, std::move(area)});
  }
  CaptureBar(image, f.Picbar);
  for (const Kept& k : kept)
    BitBlt(image, slotX(k.slot), 0, kSlotSize, kSlotSize, &k.area, 0, 0, RasterOp::Copy);
}

void LaunchSlot(app::Launcher& app, int s) {
  if (!IsSlot(s)) return;
  const std::string p = ShortPath(app, app.bar.SlotTable.At(app.bar.currentGroup, s));
  app.os.shell.Open(p, {});
}

std::string ShortPath(app::Launcher& app, const std::string& path) {
  std::string buffer(kShortPathBuffer, ' ');
  const std::string shortForm = app.os.shell.ShortPathName(path);
  if (!shortForm.empty()) {
    // The call writes the short form and its NUL over the blanks. A short
    // form is the path itself here, so one longer than the buffer is kept
    // whole rather than lost.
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
