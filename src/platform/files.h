#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace platform {

// The folder separator of the platform, and App.Path & "\name" spelt for it.
#ifdef _WIN32
constexpr char kPathSeparator = '\\';
#else
constexpr char kPathSeparator = '/';
#endif
std::string JoinPath(const std::string& folder, const std::string& name);

// The whole file, or nothing when it cannot be read. Reads at most
// maxBytes; a longer file is cut there.
std::optional<std::string> ReadFileBytes(const std::string& path, std::size_t maxBytes = 64u << 20);

// Writes to a temporary file in the same folder, flushes it to the disk and
// renames it over path, so a failure at any point leaves an earlier file
// as it was. False when the file could not be written.
bool WriteFileAtomically(const std::string& path, std::string_view bytes);

bool FileExists(const std::string& path);

// Text is UTF-8 inside the launcher. Files written by a Japanese Windows
// install hold code page 932 bytes: these read such bytes as text.
bool IsValidUtf8(std::string_view bytes);
std::string Cp932ToUtf8(std::string_view bytes);

}  // namespace platform
