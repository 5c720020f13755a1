#include "autohide/slide.h"

#include <algorithm>

#include "autohide/autohide_host.h"
#include "autohide/slide_state.h"
#include "bar/bar.h"
#include "message/group_tab.h"
#include "message/message_window.h"
#include "message/tabs.h"

namespace autohide {

namespace {

// The tab of the current group in select-three mode, while it exists.
platform::Window* CurrentTab(AutohideHost& host) {
  if (!host.SelectThreeMode()) return nullptr;
  const int g = host.BarIfMade()->CurrentGroup();
  if (g < 0 || g >= message::kTabs) return nullptr;
  message::GroupTab* tab = host.TabIfMade(g);
  return tab ? tab->window.get() : nullptr;
}

void RaisingTick(AutohideHost& host, platform::Window& bar) {
  const int height = bar.Height();
  if (bar.Top() > -height) {
    // appearSpeed may have changed between the ends; the last step stops
    // exactly at the top, and the followers compare against the step made.
    const int top = std::max(bar.Top() - host.AppearSpeed() * platform::kTwipsPerPixel, -height);
    const int step = bar.Top() - top;
    bar.Move(bar.Left(), top);
    const int bottom = top + height;
    platform::Window& msg = *host.MessageIfMade()->window;
    if (bottom >= msg.Top() - step) msg.Move(msg.Left(), bottom);
    if (platform::Window* tab = CurrentTab(host); tab && bottom >= tab->Top() - step) {
      tab->Move(tab->Left(), bottom);
    }
    return;
  }
  if (host.SelectThreeMode()) {
    host.Slide().barLowered = false;
    if (platform::Window* tab = CurrentTab(host)) tab->Move(tab->Left(), 0);
  }
  host.BarIfMade()->Timermove->SetEnabled(false);
}

void LoweringTick(AutohideHost& host, platform::Window& bar) {
  if (bar.Top() < 0) {
    const int height = bar.Height();
    const int top = std::min(bar.Top() + host.AppearSpeed() * platform::kTwipsPerPixel, 0);
    bar.Move(bar.Left(), top);
    const int bottom = top + height;
    platform::Window& msg = *host.MessageIfMade()->window;
    if (bottom >= msg.Top()) msg.Move(msg.Left(), bottom);
    if (host.SelectThreeMode()) host.Slide().barLowered = true;
    // The tab goes straight to its place under the fully lowered bar.
    if (platform::Window* tab = CurrentTab(host); tab && bottom >= tab->Top()) {
      tab->Move(tab->Left(), height);
    }
    bar.SetTopmost(1);
    return;
  }
  host.BarIfMade()->Timermove->SetEnabled(false);
}

}  // namespace

void StartSlide(AutohideHost& host, std::int16_t direction) {
  host.Slide().slideDirection = direction;
  host.BarIfMade()->Timermove->SetEnabled(true);
}

void SlideTick(AutohideHost& host) {
  platform::Window& bar = *host.BarIfMade()->window;
  if (host.Slide().slideDirection == kRaise) {
    RaisingTick(host, bar);
  } else {
    LoweringTick(host, bar);
  }
}

}  // namespace autohide
