// Placeholder until this subsystem is built.
#include "skin/skinswitch.h"

#include "game.h"

void switchSkin(Game& g, const QString& name) {}
