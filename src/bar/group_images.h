#pragma once

#include <string>

#include "platform/surface.h"

namespace app {
class Launcher;
}

namespace bar {

// The 3-D frame of slot s on the given surface (a group image or Picbar).
void DrawSlotFrame(platform::Surface& surface, int s);

// Slot s on Picbar shows the current group image again (the normal look).
void RestoreSlot(app::Launcher& app, int s);

// Slot s on Picbar shows the menu colour (the empty look).
void DrawEmptyLook(app::Launcher& app, int s);

// The icon of path on the surface at slot s; the path is only read.
void DrawSlotIcon(app::Launcher& app, platform::Surface& surface, int s, const std::string& path);

// target becomes an exact copy of source: cleared, then source AND-copied.
void CaptureBar(platform::Surface& target, const platform::Surface& source);

// Builds the image of currentGroup from SlotTable.
void RebuildGroupImage(app::Launcher& app);

// Puts the image of currentGroup on Picbar, without a refresh.
void ComposeBar(app::Launcher& app);

}  // namespace bar

namespace bar {

// The image cache file of group g: App.Path/g.bmp.
std::string GroupCacheFile(const app::Launcher& app, int g);

// Draws the cached picture of group g into its image over white; false,
// leaving the image as it was, when the file cannot be loaded.
bool LoadGroupCache(app::Launcher& app, int g);

// Saves the image of every group drawn during the run; false when one of
// them could not be written.
bool SaveGroupImages(app::Launcher& app);

// The bar's part of a group switch, after currentGroup has changed: the
// group's image is built or loaded once per run, then composed.
void ShowCurrentGroup(app::Launcher& app);

}  // namespace bar
