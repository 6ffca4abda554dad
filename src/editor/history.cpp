#include "editor/history.h"

bool recordScriptChange(Game& g, const QString& description, const std::function<bool()>& write)
{
    return write();
}

bool editorShortcut(Game& g, Control* focus, const Event& e)
{
    return false;
}
