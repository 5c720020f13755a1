#pragma once

#include <cstdint>

namespace autohide {

class AutohideHost;

// Starts a slide: slideDirection := direction (kLower or kRaise) and
// Timermove enabled. A running slide goes on; a new direction takes effect
// on its next tick.
void StartSlide(AutohideHost& host, std::int16_t direction);

// One tick of Timermove: moves the bar one step of appearSpeed pixels and
// carries the windows hanging under it, or stops the timer at the end of
// the travel. A step that would pass an end stops exactly at it.
void SlideTick(AutohideHost& host);

}  // namespace autohide
