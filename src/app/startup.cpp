// Placeholder until this subsystem is built.
#include "app/startup.h"

#include "game.h"

void startUp(Game& g) {}
