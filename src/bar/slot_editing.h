#pragma once

#include "platform/window.h"

namespace app {
class Launcher;
}

namespace bar {

// The open dialog "ボタンの登録"; the chosen file's full path goes into slot
// s of the current group and is drawn there. Cancel, or an s that names no
// slot (-1, 66), stores and draws nothing.
void RegisterSlot(app::Launcher& app, int s);

// Empties contextSlot of the current group after the Yes/No question, then
// plays the closing sound without waiting. Nothing happens over the logo
// area, on an empty slot or on No.
void DeleteSlot(app::Launcher& app);

// Files dropped at bar position x: the first one registers an empty slot;
// on an occupied slot each one is handed to the slot's program.
void PicbarDrop(app::Launcher& app, const platform::DropData& data, double x);

}  // namespace bar
