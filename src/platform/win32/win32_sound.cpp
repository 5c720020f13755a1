// SPDX-License-Identifier: MIT
#include "platform/win32/win32_sound.h"

#include <windows.h>
// After windows.h, which it needs.
#include <mmsystem.h>

#include "platform/win32/wide.h"

namespace platform::win32 {

void Win32Sound::Play(const std::string& path, SoundMode mode) {
  if (path.empty() || ::GetFileAttributesW(Widen(path).c_str()) == INVALID_FILE_ATTRIBUTES) return;
  const DWORD flags =
      SND_FILENAME | SND_NODEFAULT | (mode == SoundMode::Wait ? SND_SYNC : SND_ASYNC);
  ::PlaySoundW(Widen(path).c_str(), nullptr, flags);
}

}  // namespace platform::win32
