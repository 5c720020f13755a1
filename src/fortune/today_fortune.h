#pragma once

#include <string>

namespace app {
class Launcher;
}

namespace fortune {

inline constexpr const char* kFortuneTitle = "本日の運勢";
inline constexpr const char* kFortuneRefusal = "本日の運勢は一日一回しか出来ません。";
inline constexpr const char* kFortuneTakenLabel = "本日の運勢 不可";

// One fortune chosen at random, its lines joined by CR LF. Re-seeds the
// launcher's generator from the clock first.
std::string TodayFortune(app::Launcher& app);

// The menu's fortune item: once per run the three luck scores and a
// fortune in a message box, after which label 6 says it is used up; every
// later use only shows the refusal. Returns when the box has been closed.
void ShowTodayFortune(app::Launcher& app);

}  // namespace fortune
