// The edit history of developer mode: every write the editor makes into the game's script file (the code
// panel's store, the position panel's store, deleting an Image) passes through recordScriptChange, so that
// the author can take it back with Ctrl+Z and make it again with Ctrl+Y, the file each time byte for byte
// as it was. The history lives for the run; nothing of it is stored.
#pragma once

#include <QString>
#include <functional>

struct Game;
class Control;
struct Event;

// Runs one editor write of the script file. `write` makes it through the data layer and says whether it
// succeeded; `description` names the change for the status line (for example "Image 3 gelöscht").
// Returns what `write` returned.
bool recordScriptChange(Game& g, const QString& description, const std::function<bool()>& write);

// The editor's keys that act wherever the focus is but in a text box (Ctrl+Z, Ctrl+Y, Ctrl+Shift+Z) in
// developer mode. True when the key was taken.
bool editorShortcut(Game& g, Control* focus, const Event& e);
