// Placeholder until this subsystem is built.
#include "scene/scene.h"

#include "game.h"

void loadBild(Game& g, const QString& id) {}
