// SPDX-License-Identifier: MIT
#pragma once

#include "platform/win32/win32_api.h"

#include <memory>

#include "platform/dialogs.h"
#include "platform/win32/win32_context.h"

namespace platform::win32 {

// MessageBoxW, GetOpenFileNameW and TrackPopupMenu. Each runs its own modal
// loop; the logic's timers skip their ticks until it returns.
std::unique_ptr<Dialogs> CreateWin32Dialogs(Context& context);

// The filter string of the open dialog: description and pattern of each
// entry, each ended by a NUL, and a NUL after the last.
std::wstring FilterString(const std::vector<FileFilter>& filters);

}  // namespace platform::win32
