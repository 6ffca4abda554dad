/*
 * All callers share one state per game, created by whichever asks first.
 */
#include "editor/editorstate.h"

#include "game/game.h"

EditorState& editorState(Game& g)
{
    if (!g.editor)
        g.editor = std::make_shared<EditorState>();
    return *g.editor;
}
