// SPDX-License-Identifier: MIT
// Out of a full-screen window's way: the windows that stand on top at the
// top edge step below it while it lasts. The poll reads the same state and
// lets the top edge call nothing meanwhile.
#include "app/launcher.h"
#include "message/group_tab.h"
#include "message/message_window.h"

namespace app {

void Launcher::RecheckFullScreen() {
  os_.screen.CheckFullScreen();
}

void Launcher::FullScreenChanged() {
  const bool on = os_.screen.ActiveWindowFullScreen();
  if (on == fullScreen_) return;
  fullScreen_ = on;
  if (msg_) msg_->StepBelow(on);
  for (auto& tab : tabs_)
    if (tab) tab->StepBelow(on);
}

}  // namespace app
