// The edit history of developer mode: every write the editor makes into the game's script file (the code
// panel's store, the position panel's store, deleting an Image) passes through recordScriptChange, so that
// the author can take it back with Ctrl+Z and make it again with Ctrl+Y or Ctrl+Shift+Z, the file each time
// byte for byte as it was, replaced whole and atomically. The history lives in the editor's state (editorstate.h) for the run;
// nothing of it is stored.
//
// A step keeps only the stretch of the file that the write changed (one entry, or one place's renumbered
// entries), so a long history of a script file of many megabytes costs little. The history holds at most
// kHistorySteps steps and kHistoryBytes bytes of changed text; the oldest steps go first, the newest is
// always kept. Each step also keeps a fingerprint of the whole file before and after it: a file that another
// program changed since is never overwritten by an undo or a redo.
#pragma once

#include <QByteArray>
#include <QString>
#include <deque>
#include <functional>

struct Game;
class Control;
struct Event;

constexpr qsizetype kHistorySteps = 1000;
constexpr qsizetype kHistoryBytes = 32 * 1024 * 1024;

// One editor write: from byte `at` on, the write replaced `before` by `after`; the rest of the file stayed.
struct ScriptChange {
    QString description;  // "Image 3 gelöscht"
    qsizetype at = 0;
    QByteArray before;
    QByteArray after;
    QByteArray fileBefore; // fingerprint of the whole file before the write; empty when there was no file
    QByteArray fileAfter;  // and after it

    qsizetype storedBytes() const;
};

struct EditHistory {
    std::deque<ScriptChange> undoSteps; // the oldest first
    std::deque<ScriptChange> redoSteps; // the last one undone last
    qsizetype storedBytes = 0;          // of both together
};

// Runs one editor write of the script file. `write` makes it through the data layer and says whether it
// succeeded; `description` names the change for the status line. Whatever the write changed in the file
// becomes the newest step, and the steps that were undone can no longer be redone. Returns what `write`
// returned.
bool recordScriptChange(Game& g, const QString& description, const std::function<bool()>& write);

// Ctrl+Z: puts the script file back as it was before the newest step; Ctrl+Y the other way. Each reloads
// the place on screen when the step changed its section and says on the status line what it did.
void undoScriptChange(Game& g);
void redoScriptChange(Game& g);

// The editor's keys that act wherever the focus is but in a text box (Ctrl+Z, Ctrl+Y, Ctrl+Shift+Z): a text
// box keeps them for its own editing. The caller asks only in developer mode. True when the key was taken.
bool editorShortcut(Game& g, Control* focus, const Event& e);
