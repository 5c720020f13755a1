// The settings and slot files where the launcher keeps them, in App.Path.
// Kept apart from the file formats so that those link without the launcher.
#include "app/launcher.h"
#include "bar/bar.h"
#include "platform/files.h"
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

platform::FileResult Launcher::SettingsFile(std::int16_t mode) {
  switch (mode) {
    case 0:
      ReadSettingsValuesFrom(AppFile(kSettingsFileName), settings_, settingsFileAsRead_,
                             os_.process.AnsiCodePageIs932());
      ShowSettingsInAbout();
      return {};
    case 1:
      return WriteSettingsTo(AppFile(kSettingsFileName), settings_,
                             settingsFileAsRead_ ? &*settingsFileAsRead_ : nullptr, fileSeam_,
                             os_.process.plainFileEncoding);
    default:
      return {};
  }
}

void Launcher::ReadSlots() {
  slotFileUnreadable_ = !ReadSlotsFrom(AppFile(kSlotFileName), form1_->Slots(), slotFileAsRead_,
                                       os_.process.AnsiCodePageIs932());
  // A path valid in two encodings is first the one that names a file: one
  // look per such path, here at start-up only.
  if (slotFileAsRead_)
    storage::PreferExistingSlotReadings(
        form1_->Slots(), *slotFileAsRead_,
        [](const std::string& path) { return platform::FileExists(path); });
}

platform::FileResult Launcher::WriteSlots() {
  if (slotFileUnreadable_) return {"it could not be read at the start"};
  // A launcher that never made its bar has an empty table.
  const storage::SlotPaths empty;
  return WriteSlotsTo(AppFile(kSlotFileName), form1_ ? form1_->Slots() : empty,
                      slotFileAsRead_ ? &*slotFileAsRead_ : nullptr, fileSeam_,
                      os_.process.plainFileEncoding);
}

}  // namespace app
