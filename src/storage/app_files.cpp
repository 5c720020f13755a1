// The settings and slot files where the launcher keeps them, in App.Path.
// Kept apart from the file formats so that those link without the launcher.
#include "app/launcher.h"
#include "storage/about.h"
#include "storage/settings_file.h"
#include "storage/slot_file.h"

namespace storage {

namespace {

constexpr const char* kSettingsFileName = "ralo.ini";
constexpr const char* kSlotFileName = "setting.ini";

}  // namespace

platform::FileResult SettingsFile(app::Launcher& app, std::int16_t mode) {
  switch (mode) {
    case 0:
      ReadSettingsValuesFrom(app.AppFile(kSettingsFileName), app.settings, app.settingsFileAsRead);
      ShowSettingsInAbout(app);
      return {};
    case 1:
      return WriteSettingsTo(app.AppFile(kSettingsFileName), app.settings,
                             app.settingsFileAsRead ? &*app.settingsFileAsRead : nullptr,
                             app.fileSeam);
    default:
      return {};
  }
}

void ReadSlots(app::Launcher& app) {
  app.slotFileUnreadable =
      !ReadSlotsFrom(app.AppFile(kSlotFileName), app.bar.SlotTable, app.slotFileAsRead);
}

platform::FileResult WriteSlots(app::Launcher& app) {
  if (app.slotFileUnreadable) return {"it could not be read at the start"};
  return WriteSlotsTo(app.AppFile(kSlotFileName), app.bar.SlotTable,
                      app.slotFileAsRead ? &*app.slotFileAsRead : nullptr, app.fileSeam);
}

}  // namespace storage
