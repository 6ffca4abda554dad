#include "app/keys.h"

#include "editor/history.h"
#include "game.h"

bool windowKeyPressed(Game& g, Control* focus, const Event& e)
{
    if (g.state.devMode && editorShortcut(g, focus, e))
        return true;
    return false;
}
