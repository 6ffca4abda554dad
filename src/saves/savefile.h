// Save slots: the eight files \data\Spielstände\Save<n>.ini that keep the flags, the inventory, the place and
// the skin. Saving replaces a slot file whole; loading switches to the saved skin and shows the saved place.
#pragma once

#include <QString>

struct Game;

QString saveSlotPath(const Game& g, int slot);
void saveGame(Game& g, int slot);
void loadGame(Game& g, int slot);
