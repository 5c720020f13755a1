// SPDX-License-Identifier: MIT
#include "storage/settings_file.h"

#include <algorithm>
#include <cstdio>
#include <utility>

#include "platform/files.h"
#include "storage/record_file.h"

namespace storage {

void ParseSettings(std::string bytes, Settings& settings, RecordLayout* asRead, bool codePage932) {
  RecordReader reader(std::move(bytes), {.keepLayout = asRead != nullptr,
                                         .maxValueBytes = kMaxStoredValueBytes,
                                         .codePage932 = codePage932});
  // The read stops where the file runs out; later settings keep their values.
  [&] {
    if (!reader.ReadText(settings.skinFileName)) return;
    if (!reader.ReadInteger(settings.appearSpeed)) return;
    reader.ReadBoolean(settings.imageCacheEnabled);
  }();
  if (asRead) *asRead = reader.TakeLayout();
}

std::string FormatSettings(const Settings& settings, const RecordLayout* asRead,
                           platform::TextEncoding plain) {
  RecordWriter writer(asRead, plain);
  writer.WriteText(settings.skinFileName);
  writer.WriteInteger(settings.appearSpeed);
  writer.WriteBoolean(settings.imageCacheEnabled);
  return writer.TakeBytes();
}

bool IsOfferedSpeed(std::int16_t speed) {
  return std::find(kOfferedSpeeds.begin(), kOfferedSpeeds.end(), speed) != kOfferedSpeeds.end();
}

void ApplySpeedRule(Settings& settings) {
  if (!IsOfferedSpeed(settings.appearSpeed)) settings.appearSpeed = kDefaultSpeed;
}

TextFileRead ReadSettingsValuesFrom(const std::string& path, Settings& settings,
                                    std::optional<RecordLayout>& asRead, bool codePage932) {
  asRead.reset();
  TextFileBytes file = ReadTextFile(path);
  if (file.state == TextFileRead::Read) {
    asRead.emplace();
    ParseSettings(std::move(file.bytes), settings, &*asRead, codePage932);
    if (asRead->dropped > 0)
      std::fprintf(stderr, "mendle-launch: %s: left out a skin name longer than %zu bytes\n",
                   path.c_str(), kMaxStoredValueBytes);
  } else if (file.state == TextFileRead::Unreadable) {
    std::fprintf(stderr, "mendle-launch: could not read %s\n", path.c_str());
  } else if (file.state == TextFileRead::TooLarge) {
    std::fprintf(stderr, "mendle-launch: %s is larger than %zu bytes; it was not read\n",
                 path.c_str(), kMaxTextFileBytes);
  }
  return file.state;
}

void ReadSettingsValuesFrom(const std::string& path, Settings& settings) {
  std::optional<RecordLayout> asRead;
  ReadSettingsValuesFrom(path, settings, asRead);
}

void ReadSettingsFrom(const std::string& path, Settings& settings) {
  ReadSettingsValuesFrom(path, settings);
  ApplySpeedRule(settings);
}

platform::FileResult WriteSettingsTo(const std::string& path, const Settings& settings,
                                     const RecordLayout* asRead, const platform::FileSeam* seam,
                                     platform::TextEncoding plain) {
  return platform::WriteFileAtomically(path, FormatSettings(settings, asRead, plain), seam);
}

}  // namespace storage
