// SPDX-License-Identifier: MIT
#pragma once

#include <string>
#include "platform/translation.h"

namespace message {

// The title shown when no skin names one.
inline constexpr const char* kProductPhrase = TR_NOOP("めんどるラdaze、らろー");

// The part of path after its last '/' or '\\'.
std::string FileNamePart(const std::string& path);

}  // namespace message
