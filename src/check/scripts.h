// Static checks of scripts: every script of a game, wherever it stands (an object's Aktion, a place's Onload
// and Itemsuche, the start script, the special scripts, the item scripts, and the scripts inside them:
// branches, follow-ups of used items, after-video scripts, interval steps), taken apart as the interpreter
// takes it (script/interpreter.h, script/language.h) and judged command by command. What checking a word
// means stands in its row of the command table (language/checks.cpp): the row's check gets the command as
// parseCommand read it, in a CommandCheck, which says where it stands and reports for it. What the scripts
// set, test, load and give is noted in GameFacts.
#pragma once

#include "check/facts.h"
#include "check/findings.h"
#include "script/language.h"

#include <QString>
#include <QStringList>
#include <optional>

class GameFiles;
class ScriptChecks;

// Where a script stands.
struct ScriptSite {
    Location at;          // file, section and entry; the field is filled in per command
    QString place;        // the place whose objects the script acts on; "" where that is not known
    bool itemsuche = false; // a place's Itemsuche, the one script that runs with an item held
    QString node;         // the script's node in GameFacts::links ("p:01", "s:name", "*")
};

// One command being checked, with where it stands and what it reports to.
struct CommandCheck {
    ScriptChecks& checks;
    const ScriptSite& site;
    const ParsedCommand& command;
    std::optional<int> field; // the ";" field of the entry that holds the command
    qsizetype offset = 0;     // where the command begins in the text being checked

    const QString& text() const { return command.text; }
    // Field i of the word's row, from 0, as the interpreter reads it.
    const QString& value(int i) const { return command.field(i); }
    const FieldSpec& spec(int i) const { return command.spec(i); }
    // Where the command stands; with a field i (from 0), where that field stands and what it is called.
    Location at(int i = -1) const;
    // "Befehl „bflg%x%True“: " + why, with what the player would see of it; about field i, or the command as
    // a whole (-1).
    void error(const QString& why, const QString& playerSees = {}) const { errorIn(-1, why, playerSees); }
    void warning(const QString& why) const { warningIn(-1, why); }
    void errorIn(int i, const QString& why, const QString& playerSees = {}) const;
    void warningIn(int i, const QString& why) const;
    // A whole number as the command converts it; nothing (and an error about field i) when it is none.
    // `what` names the field at the start of a sentence.
    std::optional<int> number(const QString& value, const QString& what, int i = -1) const;
    // Field i as a whole number: named as its spec names it.
    std::optional<int> number(int i) const { return number(value(i), spec(i).called(true), i); }
    // A number of one of the game's flag arrays, by the kind of the field spec that names it (Flag,
    // AchievementFlag, Counter, ImageFlag): nothing (and an error about field i) outside the array's range.
    std::optional<int> index(const QString& value, const FieldSpec& spec, int i = -1) const;
    std::optional<int> index(int i) const { return index(value(i), spec(i), i); }
    // Notes where a number was first met.
    void note(QMap<int, Location>& map, int n) const;
    // Notes that the script leads to another node ("p:02", "s:name").
    void link(const QString& target) const;
    // Checks a script inside this command (a branch, a follow-up), named for messages ("der Ja-Zweig");
    // `at` is where it begins in the command's text.
    void nested(const QString& script, const QString& what, qsizetype at) const;

    const GameFiles& files() const;
    GameFacts& facts() const;
};

class ScriptChecks {
public:
    ScriptChecks(const CommandTable& commands, const GameFiles& files, Findings& findings, GameFacts& facts);

    // Checks the entry's script as the game reads it, and says so when the file holds more than the game
    // reads (254 characters).
    void checkEntry(const ScriptSite& site, const QString& section, const QString& key);
    // Checks a script text.
    void checkScript(const ScriptSite& site, const QString& script);
    // Checks a command (or a sequence) inside the command c, where it begins at `at` in c's text.
    void checkNested(const CommandCheck& c, const QString& script, const QString& what, qsizetype at);

    const CommandTable& commands;
    const GameFiles& files;
    Findings& findings;
    GameFacts& facts;

private:
    void checkText(const ScriptSite& site, const QString& script, std::optional<int> field, bool topLevel,
                   const QString& what, qsizetype offset);
    void checkSequence(const ScriptSite& site, const QString& script, std::optional<int> field, bool topLevel,
                       qsizetype offset);
    void checkCommand(const ScriptSite& site, const QString& command, std::optional<int> field, const QString& what,
                      qsizetype offset);
};

// The checker's script check of one text, as the editor asks it before storing or while the author types:
// the findings of the script as if it stood where the site says, in the order of the text. Each knows its
// point in the text (Finding::point): the command, the field and the character it is about.
QList<Finding> checkScriptText(const CommandTable& commands, const GameFiles& files, const ScriptSite& site,
                               const QString& script);

// A command's text as a message shows it, in quotes; long ones shortened.
QString shownCommand(const QString& command);
