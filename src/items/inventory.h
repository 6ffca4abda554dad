// Inventory: the twelve slots the player carries. Items are picture files in \data\objekte\; an entry is the
// item's name followed by ".jpg". Adding fills the lowest free slot; removing closes the gap, so the
// occupied slots are always the first ones. Touches inv, bagFull and the slot controls skinpicturebox(1..12).
#pragma once

#include <QString>

struct Game;

// Puts the item into the first free slot, or reports a full bag on the status line; takes it out when add
// is false.
void changeInventory(Game& g, bool add, const QString& name);
// Empties the slot and moves the items behind it one slot down.
void removeInventorySlot(Game& g, int slot);
// Paints an item into its slot as loading a save and switching skins do.
void paintInventorySlot(Game& g, int slot);
// The developer's "Inventar leeren".
void clearInventory(Game& g);
