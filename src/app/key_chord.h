// SPDX-License-Identifier: MIT
#pragma once

#include <optional>
#include <string>

#include "platform/input.h"

namespace app {

// Reads a shortcut as people write it: modifiers and one key joined by
// "+", in any case ("Ctrl+Alt+M", "super+f12"). The key is a letter, a
// digit, F1 to F24, or one of Space, Insert, Delete, Home, End, PageUp,
// PageDown, Pause. A letter, digit or Space needs Ctrl, Alt or Super
// with it, so that the shortcut cannot swallow what the user types; the
// function keys may stand alone. Nothing when the text is none of these.
std::optional<platform::KeyChord> ParseKeyChord(const std::string& text);

// The chord as ParseKeyChord reads it, modifiers first: "Ctrl+Alt+M".
std::string KeyChordText(const platform::KeyChord& chord);

}  // namespace app
