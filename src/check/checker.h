// The game checker: reads a game folder the way the player does and reports every fault with its file,
// section and entry (static checks through the game's own code: the skin builder on the headless backend,
// the interpreter's command table, the game paths, the conversions), then plays the game by itself to find
// what can and cannot be reached. `fabelkraft-check` and the developer mode's check key both run it.
#pragma once

#include "check/report.h"

struct CommandTable;

struct CheckOptions {
    bool explore = true;   // play the game by itself after the static checks
    int maxStates = 200000;
    double maxSeconds = 60;
};

// commands: the script language the game is played in (gameCommands() for the game's own).
CheckReport checkGame(const CommandTable& commands, const QString& folder, const CheckOptions& options = {});
