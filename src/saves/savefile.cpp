// Placeholder until this subsystem is built.
#include "saves/savefile.h"

#include "game.h"

QString saveSlotPath(const Game& g, int slot) { return {}; }
void saveGame(Game& g, int slot) {}
void loadGame(Game& g, int slot) {}
