// SPDX-License-Identifier: MIT
#pragma once

#include "platform/accessible.h"

namespace platform::qt {

class SurfaceWidget;

// The screen readers' side of the surfaces and windows: Qt is told how to
// make an accessible interface for a surface widget (whose parts are the
// items its view was given) and for our top-level windows. Once a run.
void InstallAccessibleFactory();

// What a screen reader is sent when a view's description changes: parts
// come and go, their names and places change. Only while one listens.
void TellAccessibleChanges(SurfaceWidget& widget, const AccessibleView& before,
                           const AccessibleView& now);
// The part that has the keyboard selection now (-1: none).
void TellAccessibleFocus(SurfaceWidget& widget, int item);
// The name of part item (-1: the view itself) changed.
void TellAccessibleNameChange(SurfaceWidget& widget, int item);

}  // namespace platform::qt
