// SPDX-License-Identifier: MIT
#pragma once

#include "platform/win32/win32_api.h"

#include <memory>

#include "platform/controls.h"
#include "platform/win32/win32_context.h"

namespace platform::win32 {

// Native controls (static, button, combo box, edit, list box) on a
// top-level window; the window procedure of the parent hands their
// notifications to ControlMessage.
std::unique_ptr<Controls> CreateWin32Controls(Context& context, HWND parent);

// WM_COMMAND and WM_CTLCOLOR* of a control of ours: true when handled,
// with the window procedure's result.
bool ControlMessage(Context& context, UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result);

// Grows a framed window's client area until it holds (right, bottom),
// device pixels, with the dialogs' margin beyond; borderless windows keep
// their size.
void HoldInWindow(HWND window, int right, int bottom, const Dpi& dpi);

// The face of the dialogs' text, at the screen's scale.
HFONT CreateDialogFont(const Dpi& dpi);

void RegisterImageBoxClass(HINSTANCE instance);

}  // namespace platform::win32
