#pragma once

#include <cstdint>
#include <string>

#include "storage/settings.h"

namespace app {
class Launcher;
}

namespace storage {

// The settings routine: mode 0 reads "ralo.ini", 1 writes it, any other
// value does nothing. Returns false when a write failed.
bool SettingsFile(app::Launcher& app, std::int16_t mode);
inline void ReadSettings(app::Launcher& app) {
  SettingsFile(app, 0);
}
inline bool WriteSettings(app::Launcher& app) {
  return SettingsFile(app, 1);
}

// The file's contents as values, and back.
void ParseSettings(const std::string& bytes, Settings& settings);
std::string FormatSettings(const Settings& settings);

// Repairs the speed after a read: anything but 1, 4, 8, 16, 32 becomes 8.
void ApplySpeedRule(Settings& settings);

}  // namespace storage
