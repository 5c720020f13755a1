// The settings and slot files where the launcher keeps them, in App.Path.
// Kept apart from the file formats so that those link without the launcher.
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

bool Launcher::Rewritable(storage::TextFileRead read) {
  return read == storage::TextFileRead::Read || read == storage::TextFileRead::Absent;
}

std::string Launcher::KeptReason(storage::TextFileRead read) {
  if (read == storage::TextFileRead::TooLarge)
    return "it is too large to be read whole, so it was left as it is";
  return "it could not be read at the start, so it was left as it is";
}

std::vector<std::string> Launcher::TooLargeFiles() const {
  std::vector<std::string> files;
  if (slotFileRead_ == storage::TextFileRead::TooLarge) files.push_back(AppFile(kSlotFileName));
  if (settingsFileRead_ == storage::TextFileRead::TooLarge)
    files.push_back(AppFile(kSettingsFileName));
  return files;
}

platform::FileResult Launcher::SettingsFile(std::int16_t mode) {
  switch (mode) {
    case 0:
      settingsFileRead_ =
          ReadSettingsValuesFrom(AppFile(kSettingsFileName), settings_, settingsFileAsRead_);
      ShowSettingsInAbout();
      return {};
    case 1:
      if (!Rewritable(settingsFileRead_)) return {KeptReason(settingsFileRead_)};
      return WriteSettingsTo(AppFile(kSettingsFileName), settings_,
                             settingsFileAsRead_ ? &*settingsFileAsRead_ : nullptr, fileSeam_,
                             os_.process.plainFileEncoding);
    default:
      return {};
  }
}

void Launcher::ReadSlots() {
  slotFileRead_ = ReadSlotsFrom(AppFile(kSlotFileName), form1_->Slots(), slotFileAsRead_);
}

platform::FileResult Launcher::WriteSlots() {
  if (!Rewritable(slotFileRead_)) return {KeptReason(slotFileRead_)};
  // A launcher that never made its bar has an empty table.
  const storage::SlotPaths empty;
  return WriteSlotsTo(AppFile(kSlotFileName), form1_ ? form1_->Slots() : empty,
                      slotFileAsRead_ ? &*slotFileAsRead_ : nullptr, fileSeam_,
                      os_.process.plainFileEncoding);
}

}  // namespace app
