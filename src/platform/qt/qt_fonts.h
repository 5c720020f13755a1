// SPDX-License-Identifier: MIT
#pragma once

#include <string>
#include <vector>

struct _FcConfig;

namespace platform::qt {

// The installed font families that cover Japanese, as fontconfig knows
// them, the closest to the desktop face of the Japanese dialogs and menus
// ("ＭＳ Ｐゴシック", a proportional gothic) first: known proportional
// gothics, then other gothics, proportional before fixed, mincho faces
// last. Empty when none is installed. config null: the current one.
std::vector<std::string> FindJapaneseFaces(_FcConfig* config = nullptr);

// The warning for a machine without any of them, or "" when there is one.
std::string MissingJapaneseFontWarning(const std::vector<std::string>& faces);

}  // namespace platform::qt
