// SPDX-License-Identifier: MIT
#pragma once

#include <string>

namespace platform {

enum class SoundMode {
  Wait,        // sndPlaySoundA flags 0: returns when the sound has ended
  Background,  // flags 1: starts it and returns at once
};

class Sound {
 public:
  virtual ~Sound() = default;
  // Plays a WAV file. Returns at once, silently, when the file or the
  // sound device is missing.
  virtual void Play(const std::string& path, SoundMode mode) = 0;
};

}  // namespace platform
