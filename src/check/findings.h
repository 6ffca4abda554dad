// The findings of the static checks as they are collected: each with the file, section, entry and field
// where it stands, and what a player would see of it. Sorted for the report by file (config.ini, skins,
// the script file, items, achievements, save slots), then by the order of sections and entries in the file.
#pragma once

#include "check/report.h"
#include "data/errors.h"

#include <QSet>
#include <QString>
#include <optional>

class GameFiles;

// Where a fault stands, and the fault itself.
struct Location {
    QString file;
    QString section;
    QString entry;
    std::optional<int> field;
    QString cause; // the message without the place
    std::optional<ScriptPoint> point = std::nullopt; // inside a script: the command, field and character it is about
};

// Where an error of the game's own code stands: the place it carries (the skin builder's entry and field,
// the achievement box's, the object of a place that scene loading left out, the entry of the script whose
// command failed), with the fault itself as the cause. An error that knows no place stands at the fallback,
// with its whole message as the cause.
Location locationOf(const RuntimeError& error, const Location& fallback);
// A box the game showed that tells of no error of its own: it stands at the fallback.
Location locationOfBox(const QString& text, const Location& fallback);

// What a player sees of a fault, as a key: the interpreter's two boxes by their cause, every other box by its
// text. The static checks predict these keys; the exploration reads them off the boxes the game shows.
QString invalidCommandBox(const QString& command);
QString missingScriptBox();
QString boxKey(const QString& title, const QString& text);

class Findings {
public:
    // playerSees: the message box this fault brings up in the game, when it brings one; a box that the game
    // shows while the checker plays it is then already reported here.
    void error(const Location& at, const QString& message, const QString& playerSees = {});
    void warning(const Location& at, const QString& message);
    void add(Finding finding);

    bool predicts(const QString& boxText) const { return predicted_.contains(boxText); }
    bool hasErrorAt(const QString& section, const QString& entry) const;
    // Some finding stands at this file, section and entry.
    bool reported(const Location& at) const;

    // Ordered by file and place; the same finding twice is kept once.
    QList<Finding> sorted(const GameFiles& files) const;

private:
    QList<Finding> findings_;
    QSet<QString> predicted_;
};

// A text in German quotes, as the checker's messages quote names and values: „text“.
QString quoted(const QString& text);

// A location in the script file.
inline Location inScript(const QString& section, const QString& entry = {}, std::optional<int> field = {})
{
    return Location{QStringLiteral("\\data\\skript.txt"), section, entry, field, {}, {}};
}
