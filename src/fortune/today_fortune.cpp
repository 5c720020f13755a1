#include "fortune/today_fortune.h"

#include "app/launcher.h"
#include "fortune/uranai.h"

namespace fortune {

namespace {

constexpr int kFortuneLabel = 6;

// The whole part of 5 r: one digit, 0..4, for r in [0, 1).
std::string Score(double r) {
  return std::to_string(static_cast<int>(5 * r));
}

}  // namespace

std::string TodayFortune(app::Launcher& app) {
  app.rnd.Seed(app.os.clock.SecondsSinceMidnight());
  const int n = static_cast<int>(kFortuneCount * app.rnd.Next());
  return FortuneText(n);
}

void ShowTodayFortune(app::Launcher& app) {
  if (app.fortuneTaken) {
    app.os.dialogs.MessageBox(kFortuneRefusal, kFortuneTitle, platform::MessageButtons::Ok);
    return;
  }
  app.rnd.Seed(app.os.clock.SecondsSinceMidnight());
  app.fortuneTaken = true;
  // Drawn in this order: money, health, love.
  const std::string money = Score(app.rnd.Next());
  const std::string health = Score(app.rnd.Next());
  const std::string love = Score(app.rnd.Next());
  const std::string message =
      "金銭運" + money + "  健康運" + health + "  恋愛運" + love + "\r\n\r\n" + TodayFortune(app);
  app.os.dialogs.MessageBox(message, kFortuneTitle, platform::MessageButtons::Ok);
  app.menu.menuLabels[kFortuneLabel] = kFortuneTakenLabel;
}

}  // namespace fortune
