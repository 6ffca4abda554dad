// Placeholder until this subsystem is built.
#include "items/itemuse.h"

#include "game.h"

void pickUpItem(Game& g, int slot) {}
void useItem(Game& g, const QString& name, int16_t slot, int16_t flag, bool useUp, const QString& script) {}
void sayQuote(Game& g, const QString& name) {}
void dropHeldItem(Game& g) {}
