// SPDX-License-Identifier: MIT
#pragma once

#include "platform/dialogs.h"
#include "platform/icons.h"
#include "platform/input.h"
#include "platform/pictures.h"
#include "platform/process.h"
#include "platform/random.h"
#include "platform/shell.h"
#include "platform/sound.h"
#include "platform/text.h"
#include "platform/window.h"

namespace platform {

// Everything the launcher's logic asks of the system it runs on. A backend
// owns the services; the logic only holds this bundle of references.
struct Platform {
  WindowSystem& windows;
  Screen& screen;
  Input& input;
  TextRenderer& text;
  Pictures& pictures;
  Icons& icons;
  Dialogs& dialogs;
  Shell& shell;
  Sound& sound;
  Clock& clock;
  Process& process;
};

}  // namespace platform
