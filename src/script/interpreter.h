// Interpreter: runs the scripts of the game, texts of four-letter commands or "Mult" command sequences,
// from every source (start entry, Onload, Aktion, Itemsuche, items, intervals, videos, the code panel). The
// command words and their handlers stand in one table in interpreter.cpp. Reaches every subsystem.
#pragma once

#include <QString>
#include <cstdint>

struct Game;

// heldSlot is the inventory slot of the held item for a place's "Itemsuche" script, 0 for every other.
void runScript(Game& g, const QString& script, int16_t heldSlot);
