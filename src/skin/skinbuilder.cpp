// Placeholder until this subsystem is built.
#include "skin/skinbuilder.h"

#include "game.h"

void loadSkinFile(Game& g, const QString& skinFile, int16_t windowIndex, bool removeOld, bool recordSlots) {}
void applyBildEntry(Game& g, const QString& skinName) {}
