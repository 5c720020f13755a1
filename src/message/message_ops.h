#pragma once

#include <string>

namespace message {

// The title shown when no skin names one.
inline constexpr const char* kProductPhrase = "めんどるラdaze、らろー";

// The part of path after its last '/' or '\\'.
std::string FileNamePart(const std::string& path);

}  // namespace message
