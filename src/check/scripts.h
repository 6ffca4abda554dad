// Static checks of scripts: every script of a game, wherever it stands (an object's Aktion, a place's Onload
// and Itemsuche, the start script, the special scripts, the item scripts, and the scripts inside them:
// branches, follow-ups of used items, after-video scripts, interval steps), taken apart as the interpreter
// takes it (script/interpreter.h) and judged command by command. Each word of the interpreter's command table
// has one check here; a field is converted as the command converts it. What the scripts set, test, load and
// give is noted in GameFacts.
#pragma once

#include "check/facts.h"
#include "check/findings.h"

#include <QString>
#include <QStringList>

class GameFiles;
struct CommandTable;

// Where a script stands.
struct ScriptSite {
    Location at;          // file, section and entry; the field is filled in per command
    QString place;        // the place whose objects the script acts on; "" where that is not known
    bool itemsuche = false; // a place's Itemsuche, the one script that runs with an item held
    QString node;         // the script's node in GameFacts::links ("p:01", "s:name", "*")
};

class ScriptChecks {
public:
    ScriptChecks(const CommandTable& commands, const GameFiles& files, Findings& findings, GameFacts& facts);

    // Checks the entry's script as the game reads it, and says so when the file holds more than the game
    // reads (254 characters).
    void checkEntry(const ScriptSite& site, const QString& section, const QString& key);
    // Checks a script text.
    void checkScript(const ScriptSite& site, const QString& script);

    // The words that have a check here; the interpreter's table must not hold any other.
    static QStringList checkedWords();

    struct Command;

private:
    void checkText(const ScriptSite& site, const QString& script, std::optional<int> field, bool topLevel,
                   const QString& what);
    void checkSequence(const ScriptSite& site, const QString& script, std::optional<int> field, bool topLevel);

public:
    // For the command checks in scripts.cpp.
    void checkCommand(const ScriptSite& site, const QString& command, std::optional<int> field, const QString& what);
    void nested(const Command& c, const QString& script, const QString& what);

    const CommandTable& commands;
    const GameFiles& files;
    Findings& findings;
    GameFacts& facts;
};
