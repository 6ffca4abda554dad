// The user's own folder for a game: where what the player keeps of a game lives when the game's folder
// cannot hold it (the saves of a game installed read-only), and what is the player's rather than the game's
// (settings such as how long texts stay). It is $XDG_DATA_HOME/fabelkraft/<game>/ (~/.local/share when the
// variable is not set), the game named by its folder's name and a short hash of the folder's absolute path,
// so two games of the same name never share a folder and a moved game gets a new one. Nothing here creates
// the folder; writers do, through the data layer.
#pragma once

#include <QString>

// The folder for the game in programFolder, without a trailing separator.
QString userGameFolder(const QString& programFolder);
