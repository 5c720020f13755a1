#pragma once

#include <cstdint>
#include <string>

#include "storage/settings.h"

namespace app {
class Launcher;
}

namespace storage {

// The settings routine over App.Path's "ralo.ini" and app.settings: mode 0
// reads, 1 writes, any other value does nothing. Returns false when a write
// failed; the earlier file is then left as it was.
bool SettingsFile(app::Launcher& app, std::int16_t mode);
inline void ReadSettings(app::Launcher& app) {
  SettingsFile(app, 0);
}
inline bool WriteSettings(app::Launcher& app) {
  return SettingsFile(app, 1);
}

// The same on a file of the caller's choosing. A read fills skinFileName,
// appearSpeed and imageCacheEnabled in that order as far as the file goes,
// keeps the values it could not read, and then applies the speed rule,
// also when there is no file at all.
void ReadSettingsFrom(const std::string& path, Settings& settings);
bool WriteSettingsTo(const std::string& path, const Settings& settings);

// The file's contents as values, and back. Parsing does not apply the
// speed rule; the read does.
void ParseSettings(std::string bytes, Settings& settings);
std::string FormatSettings(const Settings& settings);

// Repairs the speed after a read: anything but 1, 4, 8, 16, 32 becomes 8.
void ApplySpeedRule(Settings& settings);

}  // namespace storage
