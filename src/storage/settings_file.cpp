#include "storage/settings_file.h"

#include <cstdio>
#include <utility>

#include "platform/files.h"
#include "storage/record_file.h"

namespace storage {

void ParseSettings(std::string bytes, Settings& settings) {
  RecordReader reader(std::move(bytes));
  // The read stops where the file runs out; later settings keep their values.
  if (!reader.ReadText(settings.skinFileName)) return;
  if (!reader.ReadInteger(settings.appearSpeed)) return;
  reader.ReadBoolean(settings.imageCacheEnabled);
}

std::string FormatSettings(const Settings& settings) {
  RecordWriter writer;
  writer.WriteText(settings.skinFileName);
  writer.WriteInteger(settings.appearSpeed);
  writer.WriteBoolean(settings.imageCacheEnabled);
  return writer.TakeBytes();
}

void ApplySpeedRule(Settings& settings) {
  switch (settings.appearSpeed) {
    case 1:
    case 4:
    case 8:
    case 16:
    case 32:
      return;
    default:
      settings.appearSpeed = 8;
  }
}

void ReadSettingsFrom(const std::string& path, Settings& settings) {
  if (auto bytes = platform::ReadFileBytes(path)) {
    ParseSettings(std::move(*bytes), settings);
  } else if (platform::FileExists(path)) {
    std::fprintf(stderr, "mendle-launch: could not read %s\n", path.c_str());
  }
  // FIXME: the settings window takes the values here once it exists; the
  // speed rule is the step it ends with.
  ApplySpeedRule(settings);
}

bool WriteSettingsTo(const std::string& path, const Settings& settings) {
  return platform::WriteFileAtomically(path, FormatSettings(settings));
}

}  // namespace storage
