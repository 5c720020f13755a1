// SPDX-License-Identifier: MIT
#pragma once

#include <string>
#include "platform/translation.h"
#include "storage/slot_paths.h"

namespace message {

// The title shown when no skin names one.
inline constexpr const char* kProductPhrase = TR_NOOP("めんどるラdaze、らろー");

using storage::FileNamePart;

}  // namespace message
