// SPDX-License-Identifier: MIT
#pragma once

#include "platform/win32/win32_api.h"

#include <ole2.h>

#include <functional>

#include "platform/handler_gate.h"
#include "platform/win32/win32_dpi.h"

namespace platform::win32 {

// What every part of the backend shares for one run: the program's
// instance, the screen's scale, the gate the logic's handlers pass through
// and the backend's own hidden window, which owns the timers, receives the
// session's end and hosts the popup menus.
struct Context {
  HINSTANCE instance = nullptr;
  Dpi dpi{Dpi::kNormal};
  HandlerGate gate;
  HWND appWindow = nullptr;
  // Work that must wait until the logic's handler has returned (a window
  // drag runs a modal loop, in which the timers must keep ticking).
  std::function<void()> afterHandler;
  // The pointer moved over one of our windows, or left it: a wake-up for
  // a sleeping poll, warped or not.
  std::function<void()> pointerCrossed;
  // Wine notices the pointer leaving our windows only when it looks where
  // the pointer is, every hover time (400 ms unless hover is tracked with a
  // time of its own); this many milliseconds between looks, or 0 where a
  // leave comes as the move happens.
  UINT leaveCheckMs = 0;
  // A window heard that the screens changed (its scale, WM_DPICHANGED).
  std::function<void()> screensChanged;
  // The other program's window the program gave the keys back to, until
  // one of our windows is active again: its taking them is no loss of
  // the focus to report.
  HWND focusGivenTo = nullptr;
  // Hears the drags of other programs over the windows that take no drop;
  // null where OLE is not running.
  IDropTarget* dragWatch = nullptr;
};

// Reports the pointer on a window of ours, and asks for the leave that
// ends it.
void PointerOver(Context& context, HWND hwnd);

// Runs a copy of a handler of the logic through the gate.
template <typename Function, typename... Args>
void Call(Context& context, const Function& handler, Args&&... args) {
  CallHandler(context.gate, handler, static_cast<Args&&>(args)...);
}

}  // namespace platform::win32
