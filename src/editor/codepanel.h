// The code panel Picture5 of developer mode: the editor's one input form, through which the author reads and
// writes the entries of \data\skript.txt while the game runs, and runs script text directly. The mode
// eintragenFunktion says which job the panel does; the opening actions (popup-menu entries, codebutton and
// the panel's own mode buttons) fill the panel and set it, and the store button Command1 writes the code box
// to the entry the mode names. What each mode shows, checks and writes is its row in
// the table of modes (codemodes.h):
//   Aktionscode, Imagecode  Aktion<n> and Image<n> of selectedImage on the place on screen
//   Imgadd                  a new Image entry under the first free number
//   Onload, Unload, Musik   the place's Onload, Unload and Hintergrundmusik entries
//   Sonder                  a named script of the section "Sonderaktionen"
//   Direkt                  runs the code instead of writing it
// Writing an Image entry loads the place again, so the change shows at once; everything else takes effect
// when the game next reads the entry.
//
// What the panel writes is never cut or broken: the code box shows a stored value whole (also past the 254
// characters the game reads, and the question then says so), a code with a line break is refused (an entry
// is one line of the file), and a write that fails is reported while the panel keeps its text. Every write
// goes through the edit history (history.h), so the author can take it back.
#pragma once

#include "game/codepanelmode.h"

#include <QString>

struct Game;
class Control;
struct Event;

// Opens the panel for one of the modes above, centred over bild, with the keyboard focus.
void openCodePanel(Game& g, CodePanelMode mode);

// An event of Picture5 or of a control inside it: the store, close, mode and list buttons, and dragging the
// panel by its own surface.
void codePanelEvent(Game& g, Control& control, const Event& event);

// Fills the list box with the key names of the section of the profile file, in file order; an empty or
// missing section adds nothing. Every name is listed: the profile layer's key list of readIni is cut at 254
// characters, which a game's special scripts soon pass, and a script missing from the list could not be
// fetched.
void listboxfüllen(Control& listboxname, const QString& InIdatei, const QString& Sektion);
