// SPDX-License-Identifier: MIT
// The settings and slot files where the launcher keeps them, in App.Path,
// and the save of everything that outlives a run.
// Kept apart from the file formats so that those link without the launcher.
#include <cstdio>
#include <functional>
#include <iterator>

#include "app/launcher.h"
#include "app/settings_folder.h"
#include "bar/bar.h"
#include "platform/files.h"
#include "platform/translation.h"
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
          ReadSettingsValuesFrom(AppFile(kSettingsFileName), settings_, settingsFileAsRead_,
                                 os_.process.AnsiCodePageIs932());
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
  slotFileRead_ = ReadSlotsFrom(AppFile(kSlotFileName), form1_->Slots(), slotFileAsRead_,
                                os_.process.AnsiCodePageIs932());
  // A path valid in two encodings is first the one that names a file: one
  // look per such path, here at start-up only.
  if (slotFileAsRead_)
    storage::PreferExistingSlotReadings(
        form1_->Slots(), *slotFileAsRead_,
        [](const std::string& path) { return platform::FileExists(path); });
}

platform::FileResult Launcher::WriteSlots() {
  if (!Rewritable(slotFileRead_)) return {KeptReason(slotFileRead_)};
  // A launcher that never made its bar has an empty table.
  const storage::SlotPaths empty;
  return WriteSlotsTo(AppFile(kSlotFileName), form1_ ? form1_->Slots() : empty,
                      slotFileAsRead_ ? &*slotFileAsRead_ : nullptr, fileSeam_,
                      os_.process.plainFileEncoding);
}

void Launcher::RemoveStaleTemporaries() const {
  // The files themselves are whole; only the temporaries of a killed
  // write are left. A file reached through a link is written beside the
  // link's target, so its temporaries lie there.
  std::vector<std::string> names(std::begin(kWrittenFiles), std::end(kWrittenFiles));
  platform::RemoveStaleTemporaries(appPath_, names);
  for (const auto& name : names) {
    const std::string file = AppFile(name);
    const platform::WriteTarget target = platform::FindWriteTarget(file);
    if (!target.error.empty() || target.path == file) continue;
    const auto [folder, targetName] = platform::SplitPath(target.path);
    platform::RemoveStaleTemporaries(folder, {targetName});
  }
}

std::string Launcher::SaveWhatOutlivesTheRun() {
  if (!savesRefused_.empty()) {
    std::fprintf(stderr, "mendle-launch: saved nothing: %s\n", savesRefused_.c_str());
    folderLock_.reset();
    return {};
  }
  std::string failed;
  auto failure = [&](const std::string& what, const std::string& path, const std::string& why) {
    std::fprintf(stderr, "mendle-launch: could not save %s to %s: %s\n", what.c_str(), path.c_str(),
                 why.c_str());
    failed += path + ": " + why + "\n";
  };
  // A file that could not be read whole at the start keeps every byte. Too
  // large, the user heard so at the start; unreadable, the user hears it
  // now, with why when it is no file of ours.
  auto save = [&](const std::string& what, const std::string& name, storage::TextFileRead read,
                  const std::function<platform::FileResult()>& write) {
    const std::string path = AppFile(name);
    if (read == storage::TextFileRead::TooLarge) {
      std::fprintf(stderr, "mendle-launch: left %s as it was, since it is too large to read\n",
                   path.c_str());
    } else if (!Rewritable(read)) {
      const platform::WriteTarget target = platform::FindWriteTarget(path);
      failure(what, path, target.error.empty() ? KeptReason(read) : target.error);
    } else if (auto saved = write(); !saved) {
      failure(what, path, saved.error);
    }
  };
  save("the buttons", "setting.ini", slotFileRead_, [this] { return WriteSlots(); });
  if (form1_)
    for (const auto& image : form1_->SaveGroupImages())
      failure("a group's image", image.path, image.error);
  save("the settings", "ralo.ini", settingsFileRead_, [this] { return WriteSettings(); });
  // Saved: a copy started from now on reads what this one wrote.
  folderLock_.reset();
  if (failed.empty()) return failed;
  return platform::Tr(
      "ボタンと設定を保存できませんでした。前回のファイルはそのまま残っています。\n\n%1", failed);
}

}  // namespace app
