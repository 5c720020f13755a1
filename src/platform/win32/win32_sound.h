// SPDX-License-Identifier: MIT
#pragma once

#include "platform/sound.h"

namespace platform::win32 {

// PlaySoundW: the closing sound plays to its end (SND_SYNC), the group
// switch's in the background (SND_ASYNC), each replacing one still
// playing. A missing file or device is silent (SND_NODEFAULT: no system
// beep in its place).
class Win32Sound : public Sound {
 public:
  void Play(const std::string& path, SoundMode mode) override;
};

}  // namespace platform::win32
