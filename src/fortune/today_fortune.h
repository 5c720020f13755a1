// SPDX-License-Identifier: MIT
#pragma once

#include <string>

#include "platform/platform.h"
#include "platform/random.h"
#include "platform/translation.h"

namespace fortune {

inline constexpr const char* kFortuneTitle = TR_NOOP("本日の運勢");
inline constexpr const char* kFortuneRefusal = TR_NOOP("本日の運勢は一日一回しか出来ません。");
inline constexpr const char* kFortuneTakenLabel = TR_NOOP("本日の運勢 不可");

// One fortune chosen at random, its lines joined by CR LF. Re-seeds the
// launcher's generator from the clock first.
std::string TodayFortune(platform::Clock& clock, platform::Random& rnd);

// The menu's fortune item: once per run (taken) the three luck scores and
// a fortune in a message box, after which menuLabel says it is used up;
// every later use only shows the refusal. Returns when the box has been
// closed.
void ShowTodayFortune(platform::Platform& os, platform::Random& rnd, bool& taken,
                      std::string& menuLabel);

}  // namespace fortune
