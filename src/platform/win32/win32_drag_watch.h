// SPDX-License-Identifier: MIT
#pragma once

#include "platform/win32/win32_api.h"

#include <ole2.h>

#include <functional>

namespace platform::win32 {

// A drop target that takes no drop: while another program drags over one
// of our windows it holds the pointer, so no mouse message reaches us, and
// only the drag's own calls tell that the pointer arrived, moved or left.
// Each of them is reported to `moved`; the drag is refused, so the source
// shows that nothing can be dropped here. One reference, the caller's;
// nothing where OLE is not running.
IDropTarget* CreateDragWatch(bool oleStarted, std::function<void()> moved);

// Lets the watch hear drags over a window (none for a null watch); a window
// that takes dropped files must not be watched, or the drop would come to
// the watch instead of as WM_DROPFILES.
void WatchDrags(HWND hwnd, IDropTarget* watch);
void StopWatchingDrags(HWND hwnd, IDropTarget* watch);

}  // namespace platform::win32
