// SPDX-License-Identifier: MIT
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "platform/freetype/face_location.h"

struct _FcConfig;

namespace platform::freetype {

// Fontconfig's answers in a configuration of ours (null: fontconfig's
// current one).

// The regular face of a family that is installed under that name (any of
// the names a font gives); nothing for a name fontconfig would only
// substitute, so that the fallbacks decide instead.
std::optional<FaceLocation> InstalledFamily(_FcConfig* config, const std::string& family);

// The face fontconfig takes for a name, generic names ("Sans Serif")
// and substitutes included.
std::optional<FaceLocation> MatchFamily(_FcConfig* config, const std::string& family);

// The face fontconfig takes for a character it has: of those that cover
// it, the first of the families asked for, else the nearest to them. With
// colour, a colour face comes first where one has it (emoji as pictures).
// Nothing when no installed face has the character.
std::optional<FaceLocation> FaceCovering(_FcConfig* config,
                                         const std::vector<std::string>& families, char32_t code,
                                         bool colour);

}  // namespace platform::freetype
