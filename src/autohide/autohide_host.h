#pragma once

#include "autohide/slide_state.h"
#include "platform/platform.h"

namespace bar {
class Form1;
}
namespace menu {
class frmpopup;
}
namespace message {
class frmmsg;
class selfrm;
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
  virtual bar::Form1* BarIfMade() = 0;
  virtual message::frmmsg* MessageIfMade() = 0;
  virtual menu::frmpopup* MenuIfMade() = 0;
  virtual message::selfrm* TabIfMade(int i) = 0;
  // The menu window, made at its first showing.
  virtual menu::frmpopup& MenuWindow() = 0;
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
