// The map of a script as the editor's code box shows it: every piece of the text with the look it is drawn
// in (command words, numbers, separators, place ids, names, values; an unknown word or a field of the wrong
// kind marked as wrong), and where each command and each field stands, with the field's kind. The map is
// read from the command table exactly as the interpreter takes a script apart (scriptShape, parseCommand),
// into the scripts nested in fields (branches, follow-ups, after-video scripts, interval steps), so the box
// shows what the game will run. It judges only what the text says; whether a place or a file exists is the
// checker's part (findings as you type).
#pragma once

#include "script/language.h"

#include <QList>
#include <QString>

enum class Look {
    Word,      // a command word, a sequence's "Mult", a condition's kind
    Number,    // numbers, flag and object numbers, times, colours, "+" and "-"
    Separator, // ";", "%", "#", "|", a condition's sign
    Place,     // a place id
    Name,      // a special script, an item, a sound, a video, a skin, an achievement
    Value,     // "True", "False", and "nix" or "kein" where they mean no script
    Unknown,   // a word the language lacks
    WrongKind, // a field whose text is not of its kind
};

struct ScriptToken {
    qsizetype start = 0;
    qsizetype length = 0;
    Look look = Look::Word;
    bool operator==(const ScriptToken&) const = default;
};

// A command as it stands in the text; row nullptr for a word the language lacks (and for an empty command).
struct CommandPlace {
    qsizetype start = 0;
    qsizetype length = 0;
    const Command* row = nullptr;
};

// A field as it stands: its command's row and field number, and its kind (a condition's operand by the
// condition's kind).
struct FieldPlace {
    qsizetype start = 0;
    qsizetype length = 0;
    const Command* row = nullptr;
    int field = 0;
    FieldKind kind = FieldKind::Text;
};

struct ScriptMap {
    QList<ScriptToken> tokens;   // in the order of the text, none overlapping
    QList<CommandPlace> commands; // outer ones before those nested in them
    QList<FieldPlace> fields;     // likewise
};

ScriptMap mapScript(const CommandTable& commands, const QString& script);
