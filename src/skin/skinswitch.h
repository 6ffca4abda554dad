// Skin switching: rebuilds the window from another skin while the game runs, keeping the inventory across
// the rebuild through "\data\INV.ini", and loads the place on screen again. Called by the "skin" command
// and by loading a save written under another skin.
#pragma once

#include <QString>

struct Game;

void switchSkin(Game& g, const QString& name);
