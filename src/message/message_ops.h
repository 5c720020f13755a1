#pragma once

#include <string>

namespace app {
class Launcher;
}

namespace message {

// The title shown when no skin names one.
inline constexpr const char* kProductPhrase = "めんどるラdaze、らろー";

// Picture1 cleared to white with the banner AND-copied over it.
void ShowBanner(app::Launcher& app);
// White text with a one-pixel black outline, printed at (25, 15).
void PrintOutlined(app::Launcher& app, const std::string& text);
// The skin's title, or the product phrase, over what Picture1 shows.
void ShowTitle(app::Launcher& app);
// The title of the skin in use, or the product phrase.
std::string TitleText(const app::Launcher& app);
// Back to full width with the banner and title; starts the collapse poll.
void ExpandMessage(app::Launcher& app);
// Names the file a slot holding path would open.
void ShowOpenHint(app::Launcher& app, const std::string& path);
// The part of path after its last '/' or '\\'.
std::string FileNamePart(const std::string& path);

}  // namespace message
