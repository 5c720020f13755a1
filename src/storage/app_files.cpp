// The settings and slot files where the launcher keeps them, in App.Path.
// Kept apart from the file formats so that those link without the launcher.
#include "app/launcher.h"
#include "storage/settings_file.h"
#include "storage/slot_file.h"

namespace storage {

namespace {

constexpr const char* kSettingsFileName = "ralo.ini";
constexpr const char* kSlotFileName = "setting.ini";

}  // namespace

bool SettingsFile(app::Launcher& app, std::int16_t mode) {
  switch (mode) {
    case 0:
      ReadSettingsFrom(app.AppFile(kSettingsFileName), app.settings);
      return true;
    case 1:
      return WriteSettingsTo(app.AppFile(kSettingsFileName), app.settings);
    default:
      return true;
  }
}

void ReadSlots(app::Launcher& app) {
  app.slotFileUnreadable = !ReadSlotsFrom(app.AppFile(kSlotFileName), app.bar.SlotTable);
}

bool WriteSlots(app::Launcher& app) {
  if (app.slotFileUnreadable) return false;
  return WriteSlotsTo(app.AppFile(kSlotFileName), app.bar.SlotTable);
}

}  // namespace storage
