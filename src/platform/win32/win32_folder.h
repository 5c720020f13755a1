// SPDX-License-Identifier: MIT
#pragma once

#include <string>
#include <vector>

namespace platform::win32 {

// The names of the plain files in folder that match patterns (';'
// separated wildcards, A-Z in either case), in file-list order. Hidden and
// system files are left out, as Explorer leaves them out; so are names
// beginning with a dot, as on the other systems.
std::vector<std::string> ListFolder(const std::string& folder, const std::string& patterns);

}  // namespace platform::win32
