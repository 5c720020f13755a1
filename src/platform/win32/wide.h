// SPDX-License-Identifier: MIT
#pragma once

#include <string>
#include <string_view>

namespace platform::win32 {

// Text is UTF-8 inside the launcher and UTF-16 in every Win32 call: these
// convert at that boundary. Bytes that are not UTF-8 become U+FFFD, and an
// unpaired surrogate becomes U+FFFD, so neither direction fails.
std::wstring Widen(std::string_view utf8);
std::string Narrow(std::wstring_view utf16);

}  // namespace platform::win32
