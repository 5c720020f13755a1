#pragma once

#include <optional>
#include <string>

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

// A face that has a glyph for the character.
std::optional<FaceLocation> FaceWithCharacter(_FcConfig* config, char32_t code);

}  // namespace platform::freetype
