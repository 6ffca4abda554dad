// Placeholder until this subsystem is built.
#include "script/interpreter.h"

#include "game.h"

void runScript(Game& g, const QString& script, int16_t heldSlot) {}
