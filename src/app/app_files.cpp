// The settings and slot files where the launcher keeps them, in App.Path.
// Kept apart from the file formats so that those link without the launcher.
#include "app/app_files.h"

#include "app/launcher.h"
#include "bar/bar.h"
#include "storage/settings_file.h"
#include "storage/slot_file.h"

namespace app {

using storage::ReadSettingsValuesFrom;
using storage::ReadSlotsFrom;
using storage::WriteSettingsTo;
using storage::WriteSlotsTo;

namespace {

constexpr const char* kSettingsFileName = "ralo.ini";
constexpr const char* kSlotFileName = "setting.ini";

}  // namespace

platform::FileResult SettingsFile(Launcher& app, std::int16_t mode) {
  switch (mode) {
    case 0:
      ReadSettingsValuesFrom(app.AppFile(kSettingsFileName), app.settings, app.settingsFileAsRead);
      app.ShowSettingsInAbout();
      return {};
    case 1:
      return WriteSettingsTo(app.AppFile(kSettingsFileName), app.settings,
                             app.settingsFileAsRead ? &*app.settingsFileAsRead : nullptr,
                             app.fileSeam, app.os.process.plainFileEncoding);
    default:
      return {};
  }
}

void ReadSlots(Launcher& app) {
  app.slotFileUnreadable =
      !ReadSlotsFrom(app.AppFile(kSlotFileName), app.form1->Slots(), app.slotFileAsRead);
}

platform::FileResult WriteSlots(Launcher& app) {
  if (app.slotFileUnreadable) return {"it could not be read at the start"};
  // A launcher that never made its bar has an empty table.
  const storage::SlotPaths empty;
  return WriteSlotsTo(app.AppFile(kSlotFileName), app.form1 ? app.form1->Slots() : empty,
                      app.slotFileAsRead ? &*app.slotFileAsRead : nullptr, app.fileSeam,
                      app.os.process.plainFileEncoding);
}

}  // namespace app
