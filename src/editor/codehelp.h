// The code box's help with scripts, in the modes of the code panel that hold a script (CodeMode::holdsScript):
//   highlighting  the box draws the script as the command table reads it (scriptmap.h): command words,
//                 numbers, separators, place ids, names; a word the language lacks and a field of the wrong
//                 kind get a wavy line
//   findings      after a short pause in typing (Befundtimer) the checker's script check runs on the text, as
//                 if it stood in the entry the mode writes, and lists what it finds under the box
//                 (Befundliste, the panel grows to show it); a click on a finding puts the cursor where it is
//   Ctrl+Space    completion (completion.h); a single fitting choice is put in at once
//   F1            the reference of the command word (or the condition) at the cursor, in a box
// The box's text and mode are looked at after every event (codeHelpAfterEvent), so whatever changed them (the
// author's typing, an opening of the panel, a fetched special script) is followed without the panel telling.
#pragma once

#include "check/report.h"
#include "game/codepanelmode.h"

#include <QList>
#include <QString>
#include <memory>

struct Game;
class Control;
class GameFiles;
struct Event;
struct CommandTable;
struct TextSpan;
struct ScriptSite;

struct CodeHelpState {
    bool active = false;           // the panel shows a script mode
    QString shownText;             // the text the looks and findings were made for
    CodePanelMode shownMode = CodePanelMode::None;
    QList<Finding> findings;       // as listed in Befundliste
    std::shared_ptr<GameFiles> files; // the game's files as the checker reads them, made again after writes
    QString filesStamp;
};

// The looks of a script's pieces, as the code box draws them.
QList<TextSpan> scriptSpans(const CommandTable& commands, const QString& script);
// A finding as Befundliste shows it: "Fehler – Feld Ort: Befehl „lade99“: ...".
QString findingLine(const Finding& finding);
// The reference row of a command word or a condition, as F1 shows it; "" for a word the language lacks.
QString referenceOfWord(const CommandTable& commands, const QString& word);

void codeHelpAfterEvent(Game& g);
// Ctrl+Space and F1 in the code box; true when taken.
bool codeHelpKey(Game& g, Control* focus, const Event& e);
// Befundtimer's tick and a click on Befundliste; true when taken.
bool codeHelpEvent(Game& g, Control& control, const Event& e);
