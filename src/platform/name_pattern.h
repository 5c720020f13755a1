// SPDX-License-Identifier: MIT
#pragma once

#include <string>
#include <string_view>

namespace platform {

// Whether a file name matches one of patterns, a list separated by ';' of
// wildcards where '*' stands for any run of characters and '?' for one
// byte. Letters A-Z match either case, as file lists on Windows do.
bool MatchesNamePattern(std::string_view name, std::string_view patterns);

// The order of a file list: by name with A-Z folded, ties by the bytes.
bool FileNameLess(const std::string& a, const std::string& b);

}  // namespace platform
