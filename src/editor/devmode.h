// Developer mode: the toolbar along the top edge (varbutton, invbutton, codebutton, Devbutton, bugbutton),
// the popup menus of xtra (the place's, an object's, an inventory slot's), the right click on the place area, the bug-report panel Picture6, and the
// events of the editor's panels (the code panel Picture5, the position panel Picture1, the bug-report panel
// Picture6). The editor's part of the window's events (editorevents.h) hands each of these events here. Touches devMode, the flag
// arrays, the inventory, selectedImage and the toolbar's and panels' controls.
//
// The bug-report address is the game's setting "BugReportEmail" in section "Optionen" of config.ini, read
// whenever the panel opens or copies it. A game without one still opens the panel: it then says where the
// address is set, and the copy button stays disabled.
#pragma once

#include <QString>

struct Game;
class Control;
struct Event;

// Button pressed on bild at x, y (twips from its top left corner): a right click drops the held item and, in
// developer mode, opens mnuCodemenü there.
void bildMouseDown(Game& g, int button, double x = 0, double y = 0);
// Button pressed on inventory slot control skinpicturebox(slot): in developer mode a right click on a filled
// slot opens mnuItemmenü for its item. False when the press is not the editor's.
bool slotMouseDown(Game& g, int slot, int button);

// Devbutton: flips devMode; its caption says the new state.
void devButtonClicked(Game& g);
// varbutton: bflag, uflag, cflag and aflag over their whole ranges back to False and 0. The place on screen
// keeps its objects: uflag only counts when a place loads.
void varButtonClicked(Game& g);
// invbutton: all twelve slots empty, without picture and tool tip. A held item stays on the pointer.
void invButtonClicked(Game& g);
// bugbutton: fills Label8 with the bug-report text and shows Picture6 centred over bild.
void bugButtonClicked(Game& g);
// codebutton: the code panel for direct script input.
void codeButtonClicked(Game& g);
// An entry of one of the two popup menus was chosen ("mnuAusführen", "mnuimageadd", ...).
void menuEntryChosen(Game& g, const QString& entryName);
// Any event of a panel of the editor or of a control inside one (Picture5, Picture1, Picture6 and theirs).
void editorPanelEvent(Game& g, Control& control, const Event& event);

// The bug-report address of the game; "" when config.ini names none.
QString bugReportAddress(const Game& g);

// Centres a panel horizontally over bild: its left edge becomes round(W / 2 - P / 2 + L), with W the width
// of bild rounded, L its left edge and P the panel's width, in the window's pixels; halves round to even.
// The top stays.
void centreOverBild(Game& g, Control& panel);
// Moves the keyboard focus to skinbutton element 0, so that no toolbar or panel button keeps it.
void moveFocusToTarget(Game& g);
