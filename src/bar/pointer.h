#pragma once

#include <initializer_list>
#include <string>

namespace app {
class Launcher;
}

namespace bar {

// What the press now in progress on the bar has done. pressedSlot and
// dragTargetSlot keep the values of earlier presses and drags; only a slot
// pressed and a target marked within the same press may be swapped.
struct PointerGesture {
  bool pressed = false;       // a left or middle press went down on a slot
  bool targetMarked = false;  // a move with that button held reached another slot
};

// The slot under bar position x for the pointer and for drops, or -1 where
// no shown slot lies: the logo area, positions past the table's last slot
// on wide screens, and positions past the bar's right end (where a held
// button can still be moved).
int PointerSlot(const app::Launcher& app, double x);

// The pressed tile of slot bindex in picpush, built from the current group
// image: the slot moved one pixel right and down under a two-pixel black
// edge along its top and left sides.
void Drawpushedbtn(app::Launcher& app, int bindex);

// The looks of slot s on Picbar. Each draws nothing for an index that names
// no slot (66 for no selection, -1 for the logo area).
void DrawNormalLook(app::Launcher& app, int s);
void DrawHoverLook(app::Launcher& app, int s);
// With the pressed tile as Drawpushedbtn last built it.
void DrawPressedLook(app::Launcher& app, int s);
void DrawDragTargetLook(app::Launcher& app, int s);
// OR-copies selcolor over whatever slot s shows.
void TintSlot(app::Launcher& app, int s);

// The pointer events of Picbar, x and y in bar pixels.
void PicbarPointerDown(app::Launcher& app, int button, double x, double y);
void PicbarPointerMove(app::Launcher& app, int buttons, double x, double y);
void PicbarPointerUp(app::Launcher& app, int button, double x, double y);

// CaptureBar of Picbar into the current group image after the slots in
// edited were drawn anew, with every other slot in its normal look.
void CaptureEditedBar(app::Launcher& app, std::initializer_list<int> edited);

// The keyboard's launch: the short form of slot s's path opened through the
// shell. Nothing opens for an index that names no slot.
void LaunchSlot(app::Launcher& app, int s);

// The short form of path as the shell makes it (the path itself on Linux
// when it names something that exists), or 560 blanks when there is none.
std::string ShortPath(app::Launcher& app, const std::string& path);

// The text before its first NUL character, or the whole text.
std::string CutAtNul(const std::string& text);

}  // namespace bar
