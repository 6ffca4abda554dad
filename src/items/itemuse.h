// Using items: picking an item up by double-clicking its slot, applying the held item to an object
// ("item" commands of a place's "Itemsuche" script) and the quotes the player reads for right and wrong
// uses, from \data\objekte\quotes.ini. Touches Itempicture, Itembenutzung and bflag.
#pragma once

#include <QString>
#include <cstdint>

struct Game;

void pickUpItem(Game& g, int slot);
void useItem(Game& g, const QString& name, int16_t slot, int16_t flag, bool useUp, const QString& script);
void sayQuote(Game& g, const QString& name);
// Drops the held item (right click).
void dropHeldItem(Game& g);
