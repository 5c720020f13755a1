// SPDX-License-Identifier: MIT
#pragma once

#include <memory>

#include "platform/controls.h"
#include "platform/dialogs.h"
#include "platform/icons.h"
#include "platform/shell.h"

class QWidget;

namespace platform::qt {

// The services of the Qt backend that the window core does not provide
// itself. Each factory gives a working service.
std::unique_ptr<Shell> CreateShell();
std::unique_ptr<Icons> CreateIcons();
std::unique_ptr<Dialogs> CreateDialogs();
// Form controls placed on a top-level window.
std::unique_ptr<Controls> CreateControls(QWidget* window);

}  // namespace platform::qt
