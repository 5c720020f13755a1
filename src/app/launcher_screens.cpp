// SPDX-License-Identifier: MIT
// The screens change under a running bar (a resolution change, a monitor
// docked or taken away, another primary): its windows take the places and
// width start-up would give them on the primary screen as it is now.
#include "app/launcher.h"
#include "bar/bar.h"
#include "menu/menu_window.h"
#include "message/group_tab.h"
#include "message/message_window.h"
#include "message/tabs.h"

namespace app {

void Launcher::FollowScreen() {
  if (!form1_ || unloading_) return;
  // Where each window stands up or down, it stays: a hidden bar is not
  // brought down by a change of the screens, nor a slide cut short.
  form1_->FollowScreen();
  const platform::Window& bar = form1_->Window();
  const int width = os_.screen.WidthTwips();
  if (msg_) msg_->FollowScreen(bar.Top() + bar.Height());
  for (int i = 0; i < message::kTabs; ++i) {
    message::GroupTab* tab = tabs_.at(static_cast<std::size_t>(i)).get();
    if (tab) tab->MoveTo(message::TabLeft(width, tab->Window().Width(), i), tab->Window().Top());
  }
  if (popup_ && popup_->Window().Visible()) popup_->MoveTo(0, bar.Height());
}

}  // namespace app
