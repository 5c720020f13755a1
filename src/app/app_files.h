#pragma once

#include <cstdint>

namespace app {

class Launcher;

// The settings routine over App.Path's "ralo.ini" and the launcher's
// settings: mode 0 reads and then puts the settings into the settings
// window (ShowSettingsInAbout, which repairs the speed), 1 writes, any
// other value does nothing. Returns false when a write failed; the earlier
// file is then left as it was.
bool SettingsFile(Launcher& app, std::int16_t mode);
inline void ReadSettings(Launcher& app) {
  SettingsFile(app, 0);
}
inline bool WriteSettings(Launcher& app) {
  return SettingsFile(app, 1);
}

// "setting.ini": the 153 slot paths, group 0 first, over the bar's slot
// table. A missing file leaves the table as it is. A file that exists but
// cannot be read is never replaced: the buttons it holds are not lost
// because this run started without them.
void ReadSlots(Launcher& app);
bool WriteSlots(Launcher& app);  // false when the file was not written

}  // namespace app
