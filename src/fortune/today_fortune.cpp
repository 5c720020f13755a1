// SPDX-License-Identifier: MIT
#include "fortune/today_fortune.h"

#include "fortune/fortune_table.h"
#include "platform/translation.h"

namespace fortune {

namespace {

// The whole part of 5 r: one digit, 0..4, for r in [0, 1).
std::string Score(double r) {
  return std::to_string(static_cast<int>(5 * r));
}

}  // namespace

std::string TodayFortune(platform::Clock& clock, platform::Random& rnd) {
  rnd.Seed(clock.SecondsSinceMidnight());
  // For a draw in [0, 1) the product stays below 22, so n is 0..21; a draw of 0.5 gives entry 11.
  const int n = static_cast<int>(kFortuneCount * rnd.Next());
  return FortuneText(n);
}

void ShowTodayFortune(platform::Platform& os, platform::Random& rnd, bool& taken,
                      std::string& menuLabel) {
  if (taken) {
    os.dialogs.MessageBox(platform::Tr(kFortuneRefusal), platform::Tr(kFortuneTitle),
                          platform::MessageButtons::Ok);
    return;
  }
  rnd.Seed(os.clock.SecondsSinceMidnight());
  taken = true;
  // Drawn in this order: money, health, love.
  const std::string money = Score(rnd.Next());
  const std::string health = Score(rnd.Next());
  const std::string love = Score(rnd.Next());
  const std::string message = platform::Tr("金銭運%1", money) + platform::Tr("  健康運%1", health) +
                              platform::Tr("  恋愛運%1", love) + "\r\n\r\n" +
                              TodayFortune(os.clock, rnd);
  os.dialogs.MessageBox(message, platform::Tr(kFortuneTitle), platform::MessageButtons::Ok);
  menuLabel = platform::Tr(kFortuneTakenLabel);
}

}  // namespace fortune
