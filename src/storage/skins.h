#pragma once

#include <string>

#include "storage/skin.h"

namespace app {
class Launcher;
}

namespace storage {

// Shown in the chooser when a skin file or its mascot cannot be read.
inline constexpr const char* kSkinFileError = "エラー、skinファイルが不正です。";

// The "skins" folder among what the program ships.
std::string SkinsFolder(const app::Launcher& app);
// The file of a skin file name in the skins folder.
std::string SkinFilePath(const app::Launcher& app, const std::string& fileName);
// The picture file of one field of a skin: the skins folder, then skinpath
// and the field joined as they stand, with nothing put between them. A
// backslash in either counts as the folder separator, so a skin made on
// Windows ("yozora\") loads as it does there. The result may name a file
// outside the skins folder ("..\shared\"): a skin only names pictures to
// show, so it may share them with another. An absolute skinpath names a
// folder inside the skins folder, as the concatenation makes it.
std::string SkinImagePath(const app::Launcher& app, const SkinRecord& skin,
                          const std::string& field);

// Start-up's skin step: when a skin is chosen, reads its file into
// pendingSkin and, when that gave a title, applies it with ApplySkin.
void ReadAndApplyStoredSkin(app::Launcher& app);

// Applies pendingSkin at start-up: its four pictures, its title, and the
// message window's banner with the title. Makes the message and menu
// windows when they do not exist yet.
void ApplySkin(app::Launcher& app);
// Applies pendingSkin from the chooser, when it has a title: stores the
// file selected in the chooser as the skin of the next start, loads the
// pictures and the title, and leaves the message window showing the
// mascot alone.
void ApplySkinFromChooser(app::Launcher& app);
// The chooser's text box from pendingSkin.
void ShowSkinInfo(app::Launcher& app);
// What ShowSkinInfo writes: a line "key, blanks to ten characters, value"
// for each field, then a line of ten blanks, each ending in CR LF.
std::string SkinInfoText(const SkinRecord& skin);

// Loads the four pictures of pendingSkin, in the order mascot, banner, logo
// strip, menu strip. A picture that cannot be loaded (a missing or broken
// file, a field that was not read) shows the built-in picture of its part,
// so a skin that lacks one picture does not leave another skin's in place.
void LoadSkinImages(app::Launcher& app);

}  // namespace storage
