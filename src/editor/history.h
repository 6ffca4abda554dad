// The edit history of developer mode: every write the editor makes into the game's files (the code panel's
// store, the position panel's store, dragging, adding, changing and deleting objects, a new place, the item
// sentences of \data\objekte\quotes.ini) passes through recordChange, so that the author can take it back
// with Ctrl+Z and make it again with Ctrl+Y or Ctrl+Shift+Z, each file byte for byte as it was, replaced
// whole and atomically. One user action is one step, also when it writes several files (a new place writes
// its picture and the script file). The history lives in the editor's state (editorstate.h) for the run;
// nothing of it is stored.
//
// A step keeps only the stretch of each file that the write changed (one entry, or one place's renumbered
// entries), so a long history of a script file of many megabytes costs little. The history holds at most
// kHistorySteps steps and kHistoryBytes bytes of changed text; the oldest steps go first, the newest is
// always kept. Each step also keeps a fingerprint of every file it changed, before and after: a file that
// another program changed since is never overwritten by an undo or a redo.
#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <deque>
#include <functional>
#include <vector>

struct Game;
class Control;
struct Event;

constexpr qsizetype kHistorySteps = 1000;
constexpr qsizetype kHistoryBytes = 32 * 1024 * 1024;

inline const QString kScriptFileName = QStringLiteral("\\data\\skript.txt");

// What one step changed of one file: from byte `at` on, `before` became `after`; the rest of the file stayed.
struct FileChange {
    QString file; // the game name, "\data\skript.txt"
    qsizetype at = 0;
    QByteArray before;
    QByteArray after;
    QByteArray fileBefore; // fingerprint of the whole file before the write; empty when there was no file
    QByteArray fileAfter;  // and after it
};

// One user action.
struct EditStep {
    QString description; // "Image 3 gelöscht"
    std::vector<FileChange> files;
    QString placeBefore; // the place on screen before the action and after it: undo goes back to the
    QString placeAfter;  // first, redo to the second, where they differ

    qsizetype storedBytes() const;
};

struct EditHistory {
    std::deque<EditStep> undoSteps; // the oldest first
    std::deque<EditStep> redoSteps; // the last one undone last
    qsizetype storedBytes = 0;      // of both together
};

// Runs one editor action that writes game files. `files` names every file (game names) the write may change;
// `write` makes it through the data layer and says whether it succeeded; `description` names the change for
// the status line. What the write changed becomes the newest step, and the steps that were undone can no
// longer be redone. Returns what `write` returned.
bool recordChange(Game& g, const QString& description, const QStringList& files, const std::function<bool()>& write);
// The same for a write of the script file alone.
bool recordScriptChange(Game& g, const QString& description, const std::function<bool()>& write);

// Ctrl+Z: puts the files back as they were before the newest step; Ctrl+Y the other way. Each reloads the
// place on screen when the step changed its section (or goes back to the place the step left) and says on
// the status line what it did.
void undoScriptChange(Game& g);
void redoScriptChange(Game& g);

// The editor's keys that act wherever the focus is but in a text box (Ctrl+Z, Ctrl+Y, Ctrl+Shift+Z): a text
// box keeps them for its own editing. The caller asks only in developer mode. True when the key was taken.
bool editorShortcut(Game& g, Control* focus, const Event& e);
