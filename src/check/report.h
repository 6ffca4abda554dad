// The game checker's report: every finding of the static checks (a fault or a doubtful spot of the game's
// files, with the file, section, entry and field to fix) and what the exploration found by playing the game
// by itself (the places, items and achievements it reached, the end, the dead ends, the walkthroughs).
// report.cpp writes it as German text, one finding a line, or as JSON for tools.
#pragma once

#include <QByteArray>
#include <QList>
#include <QMap>
#include <QString>
#include <QStringList>
#include <optional>

// An error is what a player would meet as a message box, a missing file, a broken action or a game that
// cannot be finished; a warning is what a player never sees or meets only as a fallback.
enum class Severity { Error, Warning };

// One click of a walkthrough, as a player makes it on the place that is on screen.
struct Step {
    enum class Kind {
        Click,      // click object `object`
        UseItem,    // double-click the item in slot `slot` to hold it, then click object `object` with it
        ItemScript, // double-click the item in slot `slot`: it runs its own script instead of being held
        Wait,       // do nothing for `waitMs` milliseconds: the running interval takes its next step
    };
    Kind kind = Kind::Click;
    QString place;
    int object = 0;
    QString item;
    int slot = 0;
    int waitMs = 0;
    bool video = false; // the step starts a video, which the next step waits for (or skips)
    QString skin;       // the skin in use when the step is made: it says where the objects and slots lie

    bool operator==(const Step&) const = default;
};
using Walkthrough = QList<Step>;

// Where in a script's text a finding points, for the editor that shows it under the code: the command it
// is about, the field by its row's name ("" for the command as a whole) and the character where that
// stands in the checked text.
struct ScriptPoint {
    QString command;
    QString field;
    qsizetype at = 0;
    bool operator==(const ScriptPoint&) const = default;
};

struct Finding {
    Severity severity = Severity::Error;
    QString file;             // game name, "\data\skript.txt"; "" for the game as a whole
    QString section;          // "" when the finding is about the whole file
    QString entry;            // "" when it is about the whole section
    std::optional<int> field; // the ";" field of the entry's value, from 1, where one is wrong
    QString message;
    std::optional<Walkthrough> walkthrough; // a fault met while playing: the clicks that lead to it
    std::optional<ScriptPoint> point = std::nullopt; // a finding of a script: where in its text (checkScriptText)
};

struct Reach {
    QStringList reached;
    QStringList unreached;
};

struct DeadEnd {
    QString place;
    Walkthrough walkthrough; // the clicks that lead into it
};

struct Exploration {
    bool ran = false;
    QString notRun;             // why it did not run, when it did not
    int states = 0;
    bool complete = false;      // every state reachable from the start was explored
    QString stoppedBy;          // what stopped the search early: "states" or "seconds" (its bound)
    double bound = 0;           // that bound: the number of states or of seconds
    double seconds = 0;
    Reach places, items, achievements;
    QMap<QString, Walkthrough> achievementWalkthroughs; // by achievement id, for those reached
    bool endPresent = false;    // some script holds "ende"
    bool endReachable = false;
    Walkthrough endWalkthrough;
    QList<DeadEnd> deadEnds;    // the first states of each dead end, nearest first
    int deadEndStates = 0;      // every state that is a dead end
};

struct CheckReport {
    QString folder;             // the game folder as given
    bool checkable = true;      // false: the folder cannot be checked at all (no game there)
    QString notCheckable;       // why
    QList<Finding> findings;    // ordered by file and place
    Exploration exploration;

    int errors() const;
    int warnings() const;
    // 0 without errors (warnings allowed), 1 with errors, 2 when the folder cannot be checked.
    int exitStatus() const;
};

// "01: Objekt 2 anklicken"
QString stepText(const Step& step);
// The German report: the findings one a line, what playing found, the summary line last.
QString reportText(const CheckReport& report);
// The same as JSON: {"findings": [...], "exploration": {...}, "summary": {...}}.
QByteArray reportJson(const CheckReport& report);
