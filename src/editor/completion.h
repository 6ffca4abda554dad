// Completion in the code box (Ctrl+Space): what fits where the cursor stands in a script. At a command's
// word, the words of the language with what each does; in a field, the values of the field's kind that the
// game has: its places with their names, the objects of the place, its special scripts, items, sounds,
// videos, skins and achievements, the flags, counters and Image flags its scripts already use (with where),
// True and False, the conditions of "wenn". What the author typed of the word or field so far narrows the
// choices; each replaces the whole word or field. The script is read through the code box's map
// (scriptmap.h), so a field is known by the kind the command table gives it.
#pragma once

#include "toolkit/control.h"

#include <QString>

struct CommandTable;
class GameFiles;

struct CompletionPlace {
    QString place; // the place whose objects a script acts on ("" where none)
};

TextChoices completionsAt(const CommandTable& commands, const GameFiles& files, const QString& script,
                          qsizetype cursor, const CompletionPlace& where);
