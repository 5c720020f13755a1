// SPDX-License-Identifier: MIT
#pragma once

#include <array>
#include <bitset>
#include <cstdint>
#include <initializer_list>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "bar/pointer.h"
#include "bar/slot_table.h"
#include "platform/platform.h"
#include "platform/window.h"

namespace bar {

class BarHost;

// The bar's own state, with its start values.
struct BarState {
  SlotPaths SlotTable;
  std::int16_t currentGroup = 0;
  std::array<std::int16_t, kGroups> groupDrawn{};
  std::int16_t highlightSlot = 0;
  std::int16_t pressedSlot = 0;
  std::int16_t dragTargetSlot = 0;
  std::int16_t contextSlot = 0;
  std::int16_t logoFrame = 0;
};

// The bar window: the start-up and main window, with the visible bar
// surface Picbar and the never-shown surfaces and tiles the bar is drawn
// from. It owns the slot table and the bar's state; what it needs of the
// other windows goes through its host.
class Bar {
 public:
  Bar(platform::Platform& os, BarHost& host);

  // Top 0, Left 0, Height kBarHeight and the screen width less
  // kFreeRightPixels; Picbar takes that width.
  void Place();
  // The screens changed: the width and place start-up would give on the
  // primary screen as it is now, at the Top the bar has (up stays up), and
  // every group drawn so far drawn again at that width.
  void FollowScreen();
  // Start-up's last step: the cached group images are loaded when the
  // cache is on (each takes the bar's width when first drawn or loaded),
  // and the current group is built (unless its cache was loaded) and
  // composed.
  void ShowFirstGroup();
  // A skin's logo strip, which takes the size of its picture; nothing
  // gives the built-in one.
  void SetLogoStrip(std::optional<platform::Surface> picture);

  // The slot table, read from and written to the slot file by the host.
  SlotPaths& Slots() { return state_.SlotTable; }
  const SlotPaths& Slots() const { return state_.SlotTable; }
  // The path of slot s of the current group.
  const std::string& SlotPath(int s) const;

  // The group shown. SetCurrentGroup only changes which one it is; the
  // caller then redraws (ShowCurrentGroup, after the menu's labels).
  int CurrentGroup() const { return state_.currentGroup; }
  void SetCurrentGroup(int g);
  // The bar's part of a group switch, after the current group has changed:
  // the group's image is built or loaded once per run, then composed.
  void ShowCurrentGroup();

  // The slot the keyboard selection (or the pointer's highlight) is on;
  // kNoHighlight for none.
  int HighlightSlot() const { return state_.highlightSlot; }
  int PressedSlot() const { return state_.pressedSlot; }
  int DragTargetSlot() const { return state_.dragTargetSlot; }
  int ContextSlot() const { return state_.contextSlot; }
  int LogoFrame() const { return state_.logoFrame; }
  bool GroupDrawn(int g) const { return state_.groupDrawn.at(static_cast<std::size_t>(g)) == 1; }
  // The drop-down menu opens over the highlighted slot: it shows its normal
  // look again, and nothing is highlighted.
  void ClearHighlight();

  // The slot under bar position x for the pointer and for drops, or -1 where
  // no shown slot lies: the logo area, positions past the table's last slot
  // on wide screens, and positions past the bar's right end (where a held
  // button can still be moved).
  int PointerSlot(double x) const;

  // The pointer events of Picbar, x and y in bar pixels.
  void PicbarPointerDown(int button, double x, double y);
  void PicbarPointerMove(int buttons, double x, double y);
  void PicbarPointerUp(int button, double x, double y);
  // Files dropped at bar position x: the first one registers an empty slot;
  // on an occupied slot each one is handed to the slot's program.
  void PicbarDrop(const platform::DropData& data, double x);
  // The key-down handler (key preview: the bar's surfaces included). Left
  // and Right move the selection, Enter opens the selected slot, and Shift
  // held with Enter registers a file into it, whatever key went down.
  void KeyDown(int virtualKey);
  // The shortcut brought the bar down for the keyboard: the first slot
  // that holds something is selected (slot 0 when none does) and the bar
  // takes the focus.
  void TakeKeys();
  // The focus went to another program's window: a keyboard visit ends, the
  // focus staying where the user put it.
  void FocusLost();
  // A screen reader pressed part item of Picbar (AccessibleItemOfSlot, or
  // kLogoItem): the logo opens the menu, a slot opens as Enter opens it.
  void AccessibleAction(int item);

  // The open dialog "ボタンの登録"; the chosen file's full path goes into
  // slot s of the current group and is drawn there. Cancel, or an s that
  // names no slot (-1, 66), stores and draws nothing.
  void RegisterSlot(int s);
  // Empties contextSlot of the current group after the Yes/No question,
  // then plays the closing sound without waiting. Nothing happens over the
  // logo area, on an empty slot or on No.
  void DeleteSlot();
  // Opens popup_M, the bar's context menu, and runs the chosen command.
  void OpenBarMenu();

  // One step of the logo animation, run by timeranme every 100 ms: frame
  // logoFrame of Picani over the logo area, a refresh of the bar (which
  // also brings a newly composed bar to the screen), then the next frame.
  void LogoTick();
  // While the bar stands wholly above the screen nobody sees the logo, so
  // timeranme sleeps between the program's handlers (RestLogoWhileHidden,
  // after each). Before the next handler runs, CatchUpLogo makes up for the
  // ticks it skipped: the logo area, the refresh and logoFrame become what
  // the running timer would have left, so nothing can tell the difference.
  void RestLogoWhileHidden();
  void CatchUpLogo();

  // The looks of slot s on Picbar. Each draws nothing for an index that
  // names no slot (66 for no selection, -1 for the logo area).
  void DrawNormalLook(int s);
  void DrawHoverLook(int s);
  // With the pressed tile as Drawpushedbtn last built it.
  void DrawPressedLook(int s);
  void DrawDragTargetLook(int s);
  // OR-copies selcolor over whatever slot s shows.
  void TintSlot(int s);
  // The pressed tile of slot bindex in picpush, built from the current
  // group image: the slot moved one pixel right and down under a two-pixel
  // black edge along its top and left sides.
  void Drawpushedbtn(int bindex);
  // Slot s on Picbar shows the current group image again (the normal look).
  void RestoreSlot(int s);
  // Slot s on Picbar shows the menu colour (the empty look).
  void DrawEmptyLook(int s);
  // The icon of path on the surface at slot s; the path is only read.
  void DrawSlotIcon(platform::Surface& surface, int s, const std::string& path);

  // Builds the image of the current group from the slot table.
  void RebuildGroupImage();
  void SizeGroupImage(int g);
  // Puts the image of the current group on Picbar, without a refresh.
  void ComposeBar();
  // The image cache file of group g: g.bmp among the files the launcher
  // writes.
  std::string GroupCacheFile(int g) const;
  // Draws the cached picture of group g into its image over white; false,
  // leaving the image as it was, when the file cannot be loaded.
  bool LoadGroupCache(int g);
  // Saves the image of every group drawn during the run; the ones that
  // could not be written, and why.
  struct FailedSave {
    std::string path;
    std::string error;
  };
  std::vector<FailedSave> SaveGroupImages();
  // CaptureBar of Picbar into the current group image after the slots in
  // edited were drawn anew, with every other slot in its normal look.
  void CaptureEditedBar(std::initializer_list<int> edited);

  // The filled slots of the shown group whose target is gone get the
  // missing mark on Picbar, and lose it when it is back: one look each,
  // when a group is drawn and when the bar comes down. The group images
  // never hold the mark.
  void CheckTargets();
  bool TargetMissing(int s) const {
    return IsSlot(s) && missing_.test(static_cast<std::size_t>(s));
  }

  // The keyboard's launch: the short form of slot s's path opened through
  // the shell. Nothing opens for an index that names no slot.
  void LaunchSlot(int s);
  // The short form of path as the shell makes it (the path itself on Linux
  // when it names something that exists), or 560 blanks when there is none.
  std::string ShortPath(const std::string& path);

  // Where the bar stands: the window itself, and the vertical moves of its
  // hide and slide.
  const platform::Window& Window() const { return *window_; }
  void SetTop(int top);
  // The bar shows, and comes back above the windows at the top edge.
  void Show();
  void BringToFront();

  // The visible bar and what it is drawn from, for reading.
  const platform::Surface& Picbar() const { return Picbar_; }
  const platform::Surface& Picbarss(int g) const {
    return Picbarss_.at(static_cast<std::size_t>(g));
  }
  const platform::Surface& picpush() const { return picpush_; }
  const platform::Surface& Picani() const { return Picani_; }
  const platform::SurfaceView& PicbarView() const { return *PicbarView_; }
  const platform::Timer& timeranme() const { return *timeranme_; }

 private:
  // Place at this Top.
  void PlaceAt(int top);
  // Draws slot s anew on the bar for path: the empty look, its icon, its
  // frame.
  void DrawNewSlot(int s, const std::string& path);
  // The swap of a slot dragged onto another: paths, images on the bar, and
  // the group image recaptured so that the swap lasts.
  void SwapSlots();
  // Looks at the targets of these slots again and marks them on Picbar.
  void CheckSlots(const std::vector<int>& slots);
  // Draws the missing mark over what slot s shows, when its target is gone.
  void MarkIfMissing(int s);
  // A click or Enter on slot s: its target is looked at once more, and when
  // it is gone the user is told so instead of nothing happening.
  bool TellIfMissing(int s);
  // Tells Picbar's view what a screen reader reads of the bar as it is now:
  // the logo and the slots shown, their names and places. Nothing is sent
  // when that has not changed.
  void DescribeToScreenReaders();
  // The keyboard selection is on slot s (kNoHighlight: on none).
  void SelectForScreenReaders(int s);

  std::unique_ptr<platform::Window> window_;

  platform::Surface Picbar_;
  std::array<platform::Surface, kGroups> Picbarss_;
  platform::Surface picwhite_;
  platform::Surface gray_;
  platform::Surface picpush_;
  platform::Surface picmove_;
  platform::Surface selcolor_;
  platform::Surface selcolor2_;
  platform::Surface Picani_;

  std::unique_ptr<platform::SurfaceView> PicbarView_;

  std::unique_ptr<platform::Timer> timeranme_;  // the logo animation, 100 ms

  platform::Platform& os_;
  BarHost& host_;
  BarState state_;
  PointerGesture gesture_;  // the press now in progress on Picbar
  // The slots of the shown group whose target was gone at the last look.
  std::bitset<kSlotsPerGroup> missing_;
  // What Picbar's view was last told for screen readers.
  platform::AccessibleView described_;
};

// The parts of Picbar a screen reader is told of: the logo first, then the
// slots shown, in order.
constexpr int kLogoItem = 0;
int AccessibleItemOfSlot(int s);

// The frames of a logo strip: they lie one under the other, each as tall as
// the bar, so a skin's strip decides how many there are.
int LogoFrames(const platform::Surface& strip);

// The 3-D frame of slot s on the given surface (a group image or Picbar).
void DrawSlotFrame(platform::Surface& surface, int s);

// target becomes an exact copy of source: cleared, then source AND-copied.
void CaptureBar(platform::Surface& target, const platform::Surface& source);

// The text before its first NUL character, or the whole text.
std::string CutAtNul(const std::string& text);

}  // namespace bar
