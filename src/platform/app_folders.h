// SPDX-License-Identifier: MIT
#pragma once

#include <string>

namespace platform {

// Where the launcher's files live, chosen once at start-up from the
// program's folder (App.Path).
struct AppFolders {
  // What the program ships and only reads: noroi.wav and skins/.
  std::string data;
  // What it writes: ralo.ini, setting.ini, the group images, the lock.
  std::string settings;
};

// The program's folder when noroi.wav or skins/ lies there (a build, a
// portable copy, a Windows install). An installed copy lies in
// <prefix>/bin with nothing beside it: its data is then
// <prefix>/share/mendle-launch, when that holds any. Else the program's
// folder.
std::string FindDataFolder(const std::string& programFolder);

// The user's own folder for the launcher's settings:
// $XDG_CONFIG_HOME/mendle-launch, or $HOME/.config/mendle-launch when
// XDG_CONFIG_HOME is unset or not absolute; empty when neither is known.
// On Windows: %APPDATA%\mendle-launch (the roaming application data).
std::string UserSettingsFolder();

// Makes a folder with its missing parents; the new ones are private to
// the user. True when the folder exists afterwards.
bool MakeFolders(const std::string& path);

// The data folder, and the settings beside the program when the data lies
// there too; an installed copy keeps its settings in the user's folder
// (made when missing), whatever it may write in <prefix>/bin.
AppFolders ChooseAppFolders(const std::string& programFolder);

}  // namespace platform
