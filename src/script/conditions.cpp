// Placeholder until this subsystem is built.
#include "script/conditions.h"

#include "game.h"

void runFlagCommand(Game& g, const QString& command) {}
void runCounterCommand(Game& g, const QString& command) {}
void runUnloadCommand(Game& g, const QString& command) {}
void runReloadCommand(Game& g, const QString& command) {}
void runConditionCommand(Game& g, const QString& command) {}
