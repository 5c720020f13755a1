#pragma once

#include "autohide/slide_state.h"
#include "platform/platform.h"

namespace bar {
class Bar;
}
namespace menu {
class MenuWindow;
}
namespace message {
class MessageWindow;
class GroupTab;
}  // namespace message

namespace autohide {

class PollSleep;

// What the auto-hide poll, the slide and the poll's sleep need from the
// launcher, which owns the windows they watch and move. The "IfMade"
// reads make nothing: null while a window is not made.
class AutohideHost {
 public:
  virtual ~AutohideHost() = default;

  virtual platform::Platform& Os() = 0;
  virtual bar::Bar* BarIfMade() = 0;
  virtual message::MessageWindow* MessageIfMade() = 0;
  virtual menu::MenuWindow* MenuIfMade() = 0;
  virtual message::GroupTab* TabIfMade(int i) = 0;
  // The menu window, made at its first showing.
  virtual menu::MenuWindow& MenuWindow() = 0;
  // The poll's sleep; null while it is not made.
  virtual PollSleep* PollSleeper() = 0;

  virtual bool SelectThreeMode() const = 0;
  virtual SlideState& Slide() = 0;
  // Pixels per slide step, from the settings.
  virtual int AppearSpeed() const = 0;
  // A touch on tab i switched to its group: the menu's labels, the tabs and
  // the bar follow, silently.
  virtual void SwitchToTab(int i) = 0;
};

}  // namespace autohide
