// SPDX-License-Identifier: MIT
#pragma once

#include <optional>
#include <string>

#include "platform/pictures.h"
#include "platform/surface.h"
#include "platform/translation.h"
#include "storage/skin.h"

namespace storage {

// Shown in the chooser when a skin file or its mascot cannot be read.
inline constexpr const char* kSkinFileError = TR_NOOP("エラー、skinファイルが不正です。");

// The "skins" folder in a folder.
std::string SkinsFolderIn(const std::string& folder);
// The file of a skin file name in the skins folder.
std::string SkinFilePath(const std::string& skinsFolder, const std::string& fileName);
// The picture file of one field of a skin: the skins folder, then skinpath
// and the field joined as they stand, with nothing put between them. A
// backslash in either counts as the folder separator, so a skin made on
// Windows ("yozora\") loads as it does there. The result may name a file
// outside the skins folder ("..\shared\"): a skin only names pictures to
// show, so it may share them with another. An absolute skinpath names a
// folder inside the skins folder, as the concatenation makes it.
std::string SkinImagePath(const std::string& skinsFolder, const SkinRecord& skin,
                          const std::string& field);

// The four parts of a skin that have pictures.
enum class SkinPart { Mascot, Banner, LogoStrip, MenuStrip };

// The picture of one part of a skin, or nothing when it cannot be loaded (a
// missing or broken file, a field that was not read), which is said on
// standard error: the user sees the built-in picture instead.
std::optional<platform::Surface> LoadSkinPicture(platform::Pictures& pictures,
                                                 const std::string& skinsFolder,
                                                 const SkinRecord& skin, SkinPart part);

}  // namespace storage
