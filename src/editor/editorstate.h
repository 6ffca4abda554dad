// What developer mode keeps for the run beside the game: the edit history of the game's files, the code
// box's help and the watch, and what the editor's own actions remember between two events (where the
// place's menu was opened, which item's menu, what the code box was last filled with, an object being
// dragged). The game context holds it in its editor slot (Game::editor); the editor makes it the first time
// it needs it, so a game that is only played, or checked, never has one.
#pragma once

#include "editor/codehelp.h"
#include "editor/history.h"
#include "editor/watch.h"

#include <QPointF>
#include <QString>
#include <optional>

struct Game;

// An object under the left button in developer mode: a press that becomes a drag once the pointer has
// moved far enough, or a click when the button comes up before.
struct ObjectPress {
    int object = 0;
    QPointF pressedAt;  // the pointer in window pixels when the button went down
    QPointF objectAt;   // the object's left and top edge then
    bool dragging = false;
};

struct EditorState {
    EditHistory history;
    CodeHelpState codeHelp;
    WatchState watch;
    QPointF placeMenuAt;               // where the place's menu was opened, in window pixels
    QString selectedItem;              // the item whose slot menu was opened last, without ".jpg"
    std::optional<QString> panelCode;  // the code box's text as last loaded or stored
    std::optional<ObjectPress> press;
};

EditorState& editorState(Game& g);
inline EditHistory& editHistory(Game& g) { return editorState(g).history; }
