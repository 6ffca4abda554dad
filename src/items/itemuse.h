// Using items: picking an item up by double-clicking its slot, applying the held item to an object
// ("item" commands of a place's "Itemsuche" script) and the quotes the player reads for right and wrong
// uses, from \data\objekte\quotes.ini section "Sätze" (value: success text "|" failure text). Items may carry
// a script of their own in section "Items" of the script file, which a double click runs instead of a
// pick-up. Touches Itempicture (its Tag holds the held slot), Itembenutzung and bflag.
#pragma once

#include <QString>
#include <cstdint>

struct Game;

// Double click on slot control skinpicturebox(slot): the "Leer" quote for an empty slot, the item's own
// script, or the hold.
void pickUpItem(Game& g, int slot);
// Applies the held item of the slot when it is the named one: lets go of it, uses it up if asked, shows its
// success quote, sets bflag(flag) and runs the follow-up script ("nix": none). Any other item: nothing.
void useItem(Game& g, const QString& name, int16_t slot, int16_t flag, bool useUp, const QString& script);
// The item's remark for a wrong use. An empty name (a hold whose slot has been emptied) says nothing.
void sayQuote(Game& g, const QString& name);
// Lets go of the held item (right click).
void dropHeldItem(Game& g);
// The skin's controls are made after the held picture and would cover it as it passes over them: whatever
// builds skin controls while an item is held puts the picture back in front. Nothing when none is held.
void keepHeldItemInFront(Game& g);
