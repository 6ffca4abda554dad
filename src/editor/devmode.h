// Developer mode: the toolbar along the top edge (varbutton, invbutton, codebutton, Devbutton, bugbutton),
// the two popup menus of xtra, the right click on the place area, and the events of the editor's panels
// (the code panel Picture5, the position panel Picture1, the bug-report panel Picture6). The event boundary
// (app/events.cpp) hands each of these events here.
#pragma once

#include <QString>

struct Game;
class Control;
struct Event;

// Button pressed on bild: a right click drops the held item and, in developer mode, opens mnuCodemenü.
void bildMouseDown(Game& g, int button);

void devButtonClicked(Game& g);
void varButtonClicked(Game& g);
void invButtonClicked(Game& g);
void bugButtonClicked(Game& g);
void codeButtonClicked(Game& g);
// An entry of one of the two popup menus was chosen ("mnuAusführen", "mnuimageadd", ...).
void menuEntryChosen(Game& g, const QString& entryName);
// Any event of a panel of the editor or of a control inside one (Picture5, Picture1, Picture6 and theirs).
void editorPanelEvent(Game& g, Control& control, const Event& event);
