// SPDX-License-Identifier: MIT
// The group images: each group's slots drawn once into a never-shown
// surface, composed onto Picbar, and kept in files between runs.
#include <algorithm>
#include <optional>

#include "bar/bar.h"
#include "bar/bar_host.h"
#include "bar/slot_table.h"
#include "platform/pictures.h"

namespace bar {

using platform::BitBlt;
using platform::RasterOp;
using platform::Rgb;

void DrawSlotFrame(platform::Surface& surface, int s) {
  const int x = slotX(s);
  const platform::Color light = Rgb(220, 220, 220);
  const platform::Color dark = Rgb(80, 80, 80);
  surface.Line(x, 0, x, 32, platform::kWhite);
  surface.Line(x, 0, x + 32, 0, platform::kWhite);
  surface.Line(x + 1, 1, x + 1, 33, light);
  surface.Line(x + 1, 1, x + 33, 1, light);
  surface.Line(x + 30, 0, x + 30, 32, dark);
  surface.Line(x, 30, x + 32, 30, dark);
  surface.Line(x + 31, 0, x + 31, 31, platform::kBlack);
  surface.Line(x, 31, x + 31, 31, platform::kBlack);
}

void Bar::RestoreSlot(int s) {
  const int x = slotX(s);
  BitBlt(Picbar_, x, 0, kSlotSize, kSlotSize, &picwhite_, 0, 0, RasterOp::Or);
  BitBlt(Picbar_, x, 0, kSlotSize, kSlotSize, &Picbarss_[state_.currentGroup], x, 0, RasterOp::And);
  MarkIfMissing(s);
}

void Bar::DrawEmptyLook(int s) {
  const int x = slotX(s);
  BitBlt(Picbar_, x, 0, kSlotSize, kSlotSize, &picwhite_, 0, 0, RasterOp::Or);
  BitBlt(Picbar_, x, 0, kSlotSize, kSlotSize, &gray_, 0, 0, RasterOp::And);
}

void Bar::DrawSlotIcon(platform::Surface& surface, int s, const std::string& path) {
  // The lookup gets its own copy, so whatever it resolves the path to (the
  // program a document belongs to) never reaches the slot.
  const std::string copy = path;
  os_.icons.DrawIcon(surface, slotX(s), 0, copy);
}

void CaptureBar(platform::Surface& target, const platform::Surface& source) {
  target.Cls();
  BitBlt(target, 0, 0, target.Width(), target.Height(), &source, 0, 0, RasterOp::And);
}

void Bar::SizeGroupImage(int g) {
  // A group's image takes the bar's size when it is first drawn: groups
  // the user never switches to cost nothing.
  if (Picbarss_[g].Width() != Picbar_.Width()) Picbarss_[g].Resize(Picbar_.Width(), kBarHeight);
}

void Bar::RebuildGroupImage() {
  const int g = state_.currentGroup;
  SizeGroupImage(g);
  Picbar_.Cls();
  CaptureBar(Picbarss_[g], Picbar_);
  // Wide screens have positions past the table's last slot; they keep the
  // plain menu colour, like the logo area.
  const int last = std::min(lastDrawnSlot(window_->Width()), kLastSlot);
  for (int s = 0; s <= last; ++s) {
    const std::string& path = state_.SlotTable.At(g, s);
    if (!path.empty()) DrawSlotIcon(Picbarss_[g], s, path);
    DrawSlotFrame(Picbarss_[g], s);
  }
  state_.groupDrawn[g] = 1;
}

void Bar::ComposeBar() {
  const int g = state_.currentGroup;
  // A white fill, not a copy of a bar-wide white picture kept for it: the
  // same pixels without the picture's memory.
  BitBlt(Picbar_, 0, 0, Picbar_.Width(), Picbar_.Height(), nullptr, 0, 0, RasterOp::FillWhite);
  BitBlt(Picbar_, 0, 0, Picbar_.Width(), Picbar_.Height(), &Picbarss_[g], 0, 0, RasterOp::And);
  for (int s = 0; s < kSlotsPerGroup; ++s) MarkIfMissing(s);
  DescribeToScreenReaders();
}

std::string Bar::GroupCacheFile(int g) const {
  return host_.AppFile(std::to_string(g) + ".bmp");
}

bool Bar::LoadGroupCache(int g) {
  std::optional<platform::Surface> picture = os_.pictures.LoadPicture(GroupCacheFile(g));
  if (!picture) return false;
  SizeGroupImage(g);
  platform::Surface& image = Picbarss_[g];
  image.Cls();
  BitBlt(image, 0, 0, picture->Width(), picture->Height(), &*picture, 0, 0, RasterOp::Copy);
  return true;
}

std::vector<Bar::FailedSave> Bar::SaveGroupImages() {
  std::vector<FailedSave> failed;
  for (int g = 0; g < kGroups; ++g) {
    if (state_.groupDrawn[g] != 1) continue;
    const std::string file = GroupCacheFile(g);
    if (const auto saved = platform::SavePicture(Picbarss_[g], file, host_.WriteSeam()); !saved)
      failed.push_back({file, saved.error});
  }
  return failed;
}

void Bar::ShowCurrentGroup() {
  const int g = state_.currentGroup;
  if (state_.groupDrawn[g] != 1) {
    // A cache file that is missing or unreadable leaves the group to be
    // built from the slot table, as with the cache off.
    if (!(host_.ImageCacheEnabled() && LoadGroupCache(g))) RebuildGroupImage();
    state_.groupDrawn[g] = 1;
  }
  ComposeBar();
  CheckTargets();
}

}  // namespace bar
