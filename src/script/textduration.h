// Textdauer: how long status texts stay, as a factor on the display time the status line gives each of them
// (1: as the line times them). Players who read slowly raise it with "+" and lower it again with "-"; their
// own factor for the game is kept in the settings file of their own folder for it (data/userfolder.h) and
// comes first. Where they have set none, the skin named in config.ini may set one ([Optionen] Textdauer),
// and else config.ini itself ([Optionen] Textdauer). A factor is written with a decimal comma or point and
// lies between kShortestTextDuration and kLongestTextDuration; any other value is no factor and is passed
// over. Touches g.aids.textDuration.
#pragma once

#include <QString>

struct Game;

constexpr double kShortestTextDuration = 0.25;
constexpr double kLongestTextDuration = 10;

// The factor for the game as start-up takes it.
void loadTextDuration(Game& g);
// One step longer (steps 1) or shorter (-1) along kTextDurationSteps, kept in the player's settings; the
// status line says the new factor. A factor between two steps goes to the next step in that direction.
void changeTextDuration(Game& g, int steps);

// The player's settings file for the game, as a path of the profile functions: einstellungen.ini in the
// user's folder for it.
QString playerSettingsFile(const Game& g);
// A factor as the game writes it: "1,5", "2".
QString textDurationText(double factor);
