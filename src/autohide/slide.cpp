#include "autohide/slide.h"

#include <algorithm>

#include "app/launcher.h"
#include "autohide/slide_state.h"
#include "bar/form1.h"
#include "message/frmmsg.h"
#include "message/selfrm.h"

namespace autohide {

namespace {

// The tab of the current group in select-three mode, while it exists.
platform::Window* CurrentTab(app::Launcher& app) {
  if (!app.selectThreeMode) return nullptr;
  const int g = app.form1->CurrentGroup();
  if (g < 0 || g >= static_cast<int>(app.tabs.size())) return nullptr;
  const auto& tab = app.tabs[static_cast<std::size_t>(g)];
  return tab ? tab->window.get() : nullptr;
}

void RaisingTick(app::Launcher& app, platform::Window& bar) {
  const int height = bar.Height();
  if (bar.Top() > -height) {
    // appearSpeed may have changed between the ends; the last step stops
    // exactly at the top, and the followers compare against the step made.
    const int top =
        std::max(bar.Top() - app.settings.appearSpeed * platform::kTwipsPerPixel, -height);
    const int step = bar.Top() - top;
    bar.Move(bar.Left(), top);
    const int bottom = top + height;
    platform::Window& msg = *app.MessageWindow().window;
    if (bottom >= msg.Top() - step) msg.Move(msg.Left(), bottom);
    if (platform::Window* tab = CurrentTab(app); tab && bottom >= tab->Top() - step) {
      tab->Move(tab->Left(), bottom);
    }
    return;
  }
  if (app.selectThreeMode) {
    app.slide.barLowered = false;
    if (platform::Window* tab = CurrentTab(app)) tab->Move(tab->Left(), 0);
  }
  app.form1->Timermove->SetEnabled(false);
}

void LoweringTick(app::Launcher& app, platform::Window& bar) {
  if (bar.Top() < 0) {
    const int height = bar.Height();
    const int top = std::min(bar.Top() + app.settings.appearSpeed * platform::kTwipsPerPixel, 0);
    bar.Move(bar.Left(), top);
    const int bottom = top + height;
    platform::Window& msg = *app.MessageWindow().window;
    if (bottom >= msg.Top()) msg.Move(msg.Left(), bottom);
    if (app.selectThreeMode) app.slide.barLowered = true;
    // The tab goes straight to its place under the fully lowered bar.
    if (platform::Window* tab = CurrentTab(app); tab && bottom >= tab->Top()) {
      tab->Move(tab->Left(), height);
    }
    bar.SetTopmost(1);
    return;
  }
  app.form1->Timermove->SetEnabled(false);
}

}  // namespace

void StartSlide(app::Launcher& app, std::int16_t direction) {
  app.slide.slideDirection = direction;
  app.form1->Timermove->SetEnabled(true);
}

void SlideTick(app::Launcher& app) {
  platform::Window& bar = *app.form1->window;
  if (app.slide.slideDirection == kRaise) {
    RaisingTick(app, bar);
  } else {
    LoweringTick(app, bar);
  }
}

}  // namespace autohide
