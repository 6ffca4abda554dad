// Conditions and flags: the commands that set and test the game's memory ("bflg", "cflg", "unlo", "relo")
// and the condition "wenn". The interpreter calls them with the whole command text; fields are taken with
// getPart exactly as written (a blank beside a separator is part of the field).
//
// Flag, counter and Image numbers are whole numbers in the locale's notation. A number outside an array's
// range (bflag, cflag 1 to 1000, uflag 800 to 900) names no flag: it reads as False or 0 and a write to it
// is ignored, so a wrong number in a game file never breaks the game. A field that is no number, or a
// counter pushed past -32768..32767, throws RuntimeError and the command changes nothing.
#pragma once

#include <QString>

struct Game;

void runFlagCommand(Game& g, const QString& command);      // bflg%n%True
void runCounterCommand(Game& g, const QString& command);   // cflg%n%value|+|-
void runUnloadCommand(Game& g, const QString& command);    // unlo%image%flag
void runReloadCommand(Game& g, const QString& command);    // relo%flag
void runConditionCommand(Game& g, const QString& command); // wenn|condition|operand|yes|no
