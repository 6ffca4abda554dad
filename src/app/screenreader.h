// What a screen reader is told of the game: after every event the controls that stand for something get
// their roles and names (Control::accessible), and what happened meanwhile is announced in one text.
//   the place area    a place (a group) named by the place's name, holding its objects
//   each object       a button named by its name while it does something (app/playtargets.h), else hidden
//   each slot         a button named by its item while it holds one, else hidden
//   the status line   the status line; each new status text is announced
//   the chooser       a dialog named by what it does ("Spielstand speichern", "Spielstand laden")
//   the achievement box  an alert named by its heading, described by its text; a grant is announced
// A new place is announced by its name, before the texts that came with it. The fixed controls are described
// by their roles (MainWindow::role); the held item's picture, the templates of the skin arrays and the
// pieces of the achievement box that the alert stands for are hidden.
#pragma once

struct Game;

void describeForScreenReader(Game& g);
