// Conditions and flags: the commands that set and test the game's memory ("bflg", "cflg", "unlo", "relo")
// and the condition "wenn". The interpreter calls them with the whole command text.
#pragma once

#include <QString>

struct Game;

void runFlagCommand(Game& g, const QString& command);      // bflg%n%True
void runCounterCommand(Game& g, const QString& command);   // cflg%n%value|+|-
void runUnloadCommand(Game& g, const QString& command);    // unlo%image%flag
void runReloadCommand(Game& g, const QString& command);    // relo%flag
void runConditionCommand(Game& g, const QString& command); // wenn|condition|operand|yes|no
