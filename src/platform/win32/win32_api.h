// SPDX-License-Identifier: MIT
#pragma once

// windows.h with the macros undone that would rename the platform layer's
// own methods (WindowSystem::CreateWindow, Dialogs::MessageBox) in the
// files that include both.
#include <windows.h>

#undef CreateWindow
#undef MessageBox
