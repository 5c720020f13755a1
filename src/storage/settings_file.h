// SPDX-License-Identifier: MIT
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "platform/files.h"
#include "storage/record_file.h"
#include "storage/settings.h"

namespace storage {

// "ralo.ini" on a file of the caller's choosing. A read fills skinFileName,
// appearSpeed and imageCacheEnabled in that order as far as the file goes,
// keeps the values it could not read, and then applies the speed rule,
// also when there is no file at all.
void ReadSettingsFrom(const std::string& path, Settings& settings);
// The read alone, without the speed rule: ReadSettings hands the values to
// the settings window, whose ShowSettingsInAbout applies the rule.
void ReadSettingsValuesFrom(const std::string& path, Settings& settings);
// Tells how the read went: a file that could not be read whole leaves
// every setting as it was. codePage932: the platform's ANSI code page is
// 932 (RecordReader::Options).
TextFileRead ReadSettingsValuesFrom(const std::string& path, Settings& settings,
                                    std::optional<RecordLayout>& asRead, bool codePage932 = false);
platform::FileResult WriteSettingsTo(const std::string& path, const Settings& settings,
                                     const RecordLayout* asRead = nullptr,
                                     const platform::FileSeam* seam = nullptr,
                                     platform::TextEncoding plain = platform::TextEncoding::Utf8);

// The file's contents as values, and back. Parsing does not apply the
// speed rule; the read does. A skin name longer than kMaxStoredValueBytes
// reads as none.
void ParseSettings(std::string bytes, Settings& settings, RecordLayout* asRead = nullptr,
                   bool codePage932 = false);
std::string FormatSettings(const Settings& settings, const RecordLayout* asRead = nullptr,
                           platform::TextEncoding plain = platform::TextEncoding::Utf8);

// Repairs the speed after a read: anything but the offered speeds becomes
// the default.
void ApplySpeedRule(Settings& settings);
bool IsOfferedSpeed(std::int16_t speed);

}  // namespace storage
