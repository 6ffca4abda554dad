// Static checks of a game folder: start-up (config.ini and the skin it names, built as start-up builds it),
// every skin, every place (its picture, its objects built by the skin builder, its Unload rules, music and
// scripts), the start, special and item scripts, the items and their quotes, the achievements and the save
// slots; then the warnings that only the whole game shows (flags tested but never set, places nothing loads,
// special scripts nothing calls, ...) and the links that lead out of the game folder. Skins and objects are
// built on the headless backend; nothing is written into the game folder.
#pragma once

#include "check/facts.h"
#include "check/findings.h"

class GameFiles;
struct CommandTable;

struct StaticResult {
    GameFacts facts;
    bool startsUp = false; // the window builds: the game can be played
};

StaticResult checkStatically(const CommandTable& commands, const GameFiles& files, Findings& findings);
