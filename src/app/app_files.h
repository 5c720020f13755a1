#pragma once

#include <cstdint>

#include "platform/files.h"

namespace app {

class Launcher;

// The settings routine over the settings folder's "ralo.ini" and the
// launcher's settings: mode 0 reads and then puts the settings into the
// settings window (ShowSettingsInAbout, which repairs the speed), 1 writes,
// any other value does nothing. Returns why a write failed; the earlier
// file is then left as it was. Values the user did not change keep their
// bytes.
platform::FileResult SettingsFile(Launcher& app, std::int16_t mode);
inline void ReadSettings(Launcher& app) {
  SettingsFile(app, 0);
}
inline platform::FileResult WriteSettings(Launcher& app) {
  return SettingsFile(app, 1);
}

// "setting.ini": the 153 slot paths, group 0 first, over the bar's slot
// table. A missing file leaves the table as it is. A file that exists but
// cannot be read is never replaced: the buttons it holds are not lost
// because this run started without them. A file that was read is written
// back with the bytes of every path the user did not change.
void ReadSlots(Launcher& app);
platform::FileResult WriteSlots(Launcher& app);  // why the file was not written, or empty

}  // namespace app
