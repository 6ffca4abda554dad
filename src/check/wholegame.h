// The checks that need the whole game at once, after every script has been read: items and their quotes,
// achievements, save slots, and the warnings about flags, counters, Image flags, places and special scripts
// that the scripts set but never test, test but never set, or never reach.
#pragma once

#include "check/facts.h"
#include "check/findings.h"

class GameFiles;

// Also fills in facts.achievementFlags.
void checkWholeGame(const GameFiles& files, Findings& findings, GameFacts& facts);
