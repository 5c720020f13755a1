// SPDX-License-Identifier: MIT
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace storage {

// Text is UTF-8 inside the launcher. Files shared with a Japanese Windows
// install hold code page 932 too, even line by line within one file; these
// tell the two apart and convert between them, with tables of our own so
// that every backend reads a file the same way.

bool IsValidUtf8(std::string_view bytes);

// The code page 932 bytes as UTF-8, or nothing when a byte or pair of
// bytes is not a character of the code page (or the user-defined area).
std::optional<std::string> Cp932ToUtf8(std::string_view bytes);

// UTF-8 text in code page 932, or nothing when the text is not UTF-8 or a
// character has no form there.
std::optional<std::string> Utf8ToCp932(std::string_view text);

}  // namespace storage
