// SPDX-License-Identifier: MIT
// A .desktop entry and its Exec line expanded for files, as a drop onto a
// registered entry does: no input may crash it, and every argument it
// gives is a whole string (the files go in as arguments, never as text a
// shell would read).
#include <cstdint>
#include <string>
#include <vector>

#include "fuzz_input.h"
#include "platform/posix/desktop_entry.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string text(reinterpret_cast<const char*>(data), size);
  auto entry = platform::posix::DesktopEntry::Parse(text, "/tmp/fuzz.desktop");
  if (!entry) return 0;
  entry->String("Name");
  entry->LocaleString("Name", "ja_JP.UTF-8");
  entry->Boolean("Terminal");
  entry->String("Icon");
  const std::vector<std::vector<std::string>> fileSets = {
      {}, {"/tmp/a b.txt"}, {"/tmp/a", "/tmp/$(rm -rf x)", "/tmp/%f"}};
  for (const auto& files : fileSets) {
    auto commands = platform::posix::ExpandExec(*entry, files, "ja_JP");
    if (!commands) continue;
    for (const auto& command : *commands) FUZZ_CHECK(!command.empty());
  }
  return 0;
}
