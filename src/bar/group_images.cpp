#include "bar/group_images.h"

#include <algorithm>
#include <cstdio>
#include <optional>

#include "app/launcher.h"
#include "bar/form1.h"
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

void RestoreSlot(app::Launcher& app, int s) {
  Form1& f = *app.form1;
  const int x = slotX(s);
  BitBlt(f.Picbar, x, 0, kSlotSize, kSlotSize, &f.picwhite, 0, 0, RasterOp::Or);
  BitBlt(f.Picbar, x, 0, kSlotSize, kSlotSize, &f.Picbarss[app.bar.currentGroup], x, 0,
         RasterOp::And);
}

void DrawEmptyLook(app::Launcher& app, int s) {
  Form1& f = *app.form1;
  const int x = slotX(s);
  BitBlt(f.Picbar, x, 0, kSlotSize, kSlotSize, &f.picwhite, 0, 0, RasterOp::Or);
  BitBlt(f.Picbar, x, 0, kSlotSize, kSlotSize, &f.gray, 0, 0, RasterOp::And);
}

void DrawSlotIcon(app::Launcher& app, platform::Surface& surface, int s, const std::string& path) {
  // The lookup gets its own copy, so whatever it resolves the path to (the
  // program a document belongs to) never reaches the slot.
  const std::string copy = path;
  app.os.icons.DrawIcon(surface, slotX(s), 0, copy);
}

void CaptureBar(platform::Surface& target, const platform::Surface& source) {
  target.Cls();
  BitBlt(target, 0, 0, target.Width(), target.Height(), &source, 0, 0, RasterOp::And);
}

void RebuildGroupImage(app::Launcher& app) {
  Form1& f = *app.form1;
  const int g = app.bar.currentGroup;
  f.Picbar.Cls();
  CaptureBar(f.Picbarss[g], f.Picbar);
  // Wide screens have positions past the table's last slot; they keep the
  // plain menu colour, like the logo area.
  const int last = std::min(lastDrawnSlot(f.window->Width()), kLastSlot);
  for (int s = 0; s <= last; ++s) {
    const std::string& path = app.bar.SlotTable.At(g, s);
    if (!path.empty()) DrawSlotIcon(app, f.Picbarss[g], s, path);
    DrawSlotFrame(f.Picbarss[g], s);
  }
  app.bar.groupDrawn[g] = 1;
}

void ComposeBar(app::Launcher& app) {
  Form1& f = *app.form1;
  const int g = app.bar.currentGroup;
  BitBlt(f.Picbar, 0, 0, f.Picbar.Width(), f.Picbar.Height(), nullptr, 0, 0, RasterOp::FillWhite);
  BitBlt(f.Picbar, 0, 0, f.Picbar.Width(), f.Picbar.Height(), &f.Picbarss[g], 0, 0, RasterOp::And);
}

}  // namespace bar

namespace bar {

std::string GroupCacheFile(const app::Launcher& app, int g) {
  return app.AppFile(std::to_string(g) + ".bmp");
}

bool LoadGroupCache(app::Launcher& app, int g) {
  std::optional<platform::Surface> picture = app.os.pictures.LoadPicture(GroupCacheFile(app, g));
  if (!picture) return false;
  platform::Surface& image = app.form1->Picbarss[g];
  image.Cls();
  BitBlt(image, 0, 0, picture->Width(), picture->Height(), &*picture, 0, 0, RasterOp::Copy);
  return true;
}

bool SaveGroupImages(app::Launcher& app) {
  bool allSaved = true;
  for (int g = 0; g < kGroups; ++g) {
    if (app.bar.groupDrawn[g] != 1) continue;
    const auto saved =
        platform::SavePicture(app.form1->Picbarss[g], GroupCacheFile(app, g), app.fileSeam);
    if (!saved) {
      std::fprintf(stderr, "mendle-launch: could not save the image of group %d to %s: %s\n", g + 1,
                   GroupCacheFile(app, g).c_str(), saved.error.c_str());
      allSaved = false;
    }
  }
  return allSaved;
}

void ShowCurrentGroup(app::Launcher& app) {
  const int g = app.bar.currentGroup;
  if (app.bar.groupDrawn[g] != 1) {
    // A cache file that is missing or unreadable leaves the group to be
    // built from the slot table, as with the cache off.
    if (!(app.settings.imageCacheEnabled && LoadGroupCache(app, g))) RebuildGroupImage(app);
    app.bar.groupDrawn[g] = 1;
  }
  ComposeBar(app);
}

}  // namespace bar
