// SPDX-License-Identifier: MIT
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace platform::posix {

// Where a desktop without a platform theme of Qt's keeps the user's icon
// theme: the settings an XSETTINGS manager (Xfce, LXDE, MATE, GNOME's
// daemon) publishes, and the configuration files GTK and KDE programs
// read.

// The string setting of this name (Net/IconThemeName) in the bytes of an
// _XSETTINGS_SETTINGS property, of either byte order; nothing when the
// setting is absent, not a string, or the bytes are malformed.
std::optional<std::string> XSettingsString(std::string_view settings, std::string_view name);

// gtk-icon-theme-name in the [Settings] group of a GTK 3 or 4
// settings.ini.
std::optional<std::string> GtkIniIconTheme(std::string_view text);
// gtk-icon-theme-name = "name" in a .gtkrc-2.0.
std::optional<std::string> GtkRcIconTheme(std::string_view text);
// Theme= in the [Icons] group of KDE's kdeglobals.
std::optional<std::string> KdeGlobalsIconTheme(std::string_view text);

// The first icon theme the user's configuration files name, in the order:
// configHome/gtk-3.0/settings.ini, configHome/gtk-4.0/settings.ini,
// home/.gtkrc-2.0, configHome/kdeglobals.
std::optional<std::string> ConfiguredIconTheme(const std::string& configHome,
                                               const std::string& home);

}  // namespace platform::posix
