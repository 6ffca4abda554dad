// Interpreter: runs the scripts of the game, texts of four-letter commands or "Mult" command sequences,
// from every source (start entry, Onload, Aktion, Itemsuche, items, intervals, videos, the code panel). It
// takes a script apart, reads each command through the game's command table (g.commands, handed in with
// the game: language/commands.h holds the game's own; script/language.h describes its rows) and runs the
// word's handler with the fields read; the handlers reach the subsystems, the interpreter itself reaches
// none.
//
// Errors: an unknown command word shows the invalid-command box and the script goes on; an empty command
// shows "Kein Skript vorhanden" and ends the script. A command that fails during play (a field that does
// not convert, a counter pushed past its range, a file another subsystem cannot load) throws RuntimeError
// with a German message that names the command and, from the innermost script that knows where it came
// from, the file \data\skript.txt with its section and entry; the rest of the script does not run and the
// event boundary shows the message. A script that keeps starting itself (an "extr" naming itself, an Onload
// loading its own place, branches calling each other) is stopped the same way past kMaxScriptDepth, before
// it can exhaust the stack. "ende" throws EndProgram through every running script.
#pragma once

#include "script/language.h"

#include <QString>
#include <cstdint>

struct Game;

// One command as the dispatcher hands it to its handler: its fields as parseCommand read them. A handler
// does its command's work and nothing else, and returns false when the command's text makes no sense (a
// time or a colour that is no number); the dispatcher then reports it as invalid.
struct CommandRun {
    Game& g;
    const ParsedCommand& command;
    int16_t heldSlot;
    bool lastOfScript;      // no sequence, or the last command of one
    bool skipNext = false;  // "inv+" with a full bag leaves out the next command

    // Field i of the word's row, from 0.
    const QString& field(int i) const { return command.field(i); }
};

// Where a script was read from, for error messages: the section and key in \data\skript.txt ("01",
// "Aktion3"; "Sonderaktionen", "Tür"). Empty when the script has no entry of its own (direct input, a
// branch, an item's follow-up).
struct ScriptOrigin {
    QString section;
    QString key;
    QString cause = {}; // what started a script, for the trace, where the entry does not say it: "Intervallschritt 2"
};

// Nesting deeper than this is taken for a script that starts itself without end. Scripts have no loops, so
// authors count by letting a special script call itself through "extr": thousands of levels are allowed.
// A script is also stopped, with the same message, once the scripts have taken three quarters of the
// thread's stack: at about a kilobyte a level that is more than kMaxScriptDepth levels, but in sanitizer
// builds, whose frames are larger, it comes first, at about fifteen hundred.
constexpr int kMaxScriptDepth = 4000;

// How runScript takes a script apart. A script that begins with "mult" in any case is a sequence: its
// commands are its ";" fields from the second on. Only the exact spelling "Mult" gives a count, the header's
// last character (so "Mult12" counts 2); any other spelling counts 0, and the sequence runs its first command
// only. A "Mult" header that does not end in a digit runs nothing and is reported like an invalid command.
struct ScriptShape {
    bool sequence = false;
    int16_t count = 0;
    bool brokenHeader = false;
};
ScriptShape scriptShape(const QString& script);

// The messages that do not say where a script stands ("Fehler in Befehl: ...", "Kein Skript vorhanden",
// "Bild 99 nicht gefunden.") keep their texts for players; in developer mode they get this second line, which
// names the entry the running script was read from as the other messages do:
// "\r\n(Datei \data\skript.txt, Abschnitt [01], Eintrag Aktion3)". Empty outside developer mode and while
// no script with an entry of its own runs (direct input, an interval step, the start of the game).
QString developerScriptPlace(const Game& g);

// Runs a special script of section "Sonderaktionen" of the script file ("extr"); a name without an entry gives
// the empty script and its message.
void runSpecialScript(Game& g, const QString& name);

// heldSlot is the inventory slot of the held item for a place's "Itemsuche" script, 0 for every other.
void runScript(Game& g, const QString& script, int16_t heldSlot, const ScriptOrigin& origin = {});
