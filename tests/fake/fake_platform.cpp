// SPDX-License-Identifier: MIT
#include "fake/fake_platform.h"

#include <utility>

namespace fake {

FakePlatform::FakePlatform(std::string appFolder, int screenWidthPixels, int screenHeightPixels)
    : screen_(screenWidthPixels, screenHeightPixels),
      windows_(clock_, input_),
      dialogs_(&input_),
      sound_(&clock_),
      process_(std::move(appFolder), &clock_),
      mouse_(windows_, input_, &dialogs_),
      platform_{windows_, screen_, input_, text_,  pictures_, icons_,
                dialogs_, shell_,  sound_, clock_, process_} {
  screen_.AttachClock(&clock_);
}

void FakePlatform::ChangeScreen(int widthPixels, int heightPixels) {
  screen_.SetSizePixels(widthPixels, heightPixels);
  FakeClock::HandlerScope scope(clock_);
  if (auto handler = screen_.onChanged) handler();
}

}  // namespace fake
