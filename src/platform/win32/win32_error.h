// SPDX-License-Identifier: MIT
#pragma once

#include <windows.h>

#include <string>

namespace platform::win32 {

// The system's own text for a GetLastError() code, in UTF-8, without the
// line break the system ends it with.
std::string ErrorText(DWORD error);

}  // namespace platform::win32
