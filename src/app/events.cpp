// Placeholder until this subsystem is built.
#include "app/events.h"

#include "game.h"

void wireEvents(Game& g) {}
bool startGame(Game& g) { return true; }
