// Placeholder until this subsystem is built.
#include "items/inventory.h"

#include "game.h"

void changeInventory(Game& g, bool add, const QString& name) {}
void removeInventorySlot(Game& g, int slot) {}
void paintInventorySlot(Game& g, int slot) {}
void clearInventory(Game& g) {}
