#pragma once

#include <optional>
#include <string>

#include "platform/freetype/face_location.h"

namespace platform::freetype {

// Fontconfig's answers, in its current configuration.

// The regular face of a family that is installed under that name (any of
// the names a font gives); nothing for a name fontconfig would only
// substitute, so that the fallbacks decide instead.
std::optional<FaceLocation> InstalledFamily(const std::string& family);

// The face fontconfig takes for a name, generic names ("Sans Serif")
// and substitutes included.
std::optional<FaceLocation> MatchFamily(const std::string& family);

// A face that has a glyph for the character.
std::optional<FaceLocation> FaceWithCharacter(char32_t code);

}  // namespace platform::freetype
