// Slot chooser and quitting: the panel Picture2 that offers the eight save slots for saving or loading and
// deletes slots, and the game's menu buttons skinbutton(1) quit, (2) save, (3) load. Picture2's Tag holds the
// mode while the panel is shown ("Speichern" or "Laden"); Spielstand(k) and Löschenbutton(k) stand for slot
// k + 1, Spielstand(8) is "abbrechen". Touches quitAfterSave.
#pragma once

struct Game;
class Control;

// Shows the chooser centred over bild: bold slot buttons for occupied slots, delete buttons only for
// them; in load mode only occupied slots can be chosen. An occupied slot's tool tip says when it was saved
// and at which place.
void Speicherwahlsichtbarmachen(Game& g, bool Speichern);
// Slot button k: 0 to 7 save or load slot k + 1 by the panel's mode, 8 ("abbrechen") hides the panel and
// takes back a quit question answered with Yes: the chooser that question opened was cancelled, and a later
// save must not end the game out of the blue.
void spielstandClicked(Game& g, int k);
// Delete button k: asks, deletes slot k + 1 on Yes, and shows the chooser again in its mode.
void löschenClicked(Game& g, int k);
// Menu button n: 1 quit (asking whether to save first), 2 save, 3 load; any other does nothing.
void skinButtonClicked(Game& g, int n);
// The quit question, "Möchtest du vorher speichern?": Yes shows the chooser in save mode and the save made
// there ends the program, No ends it at once, Cancel changes nothing. The first menu button asks it, and so
// do closing the window, Escape and Ctrl+Q.
void askToQuit(Game& g);

// Hides the chooser. The keyboard focus goes to the window itself: a button of the chooser that had it would
// hand it on to the next button of the window (the first menu button, "Beenden"), and a Space meant for
// nothing would ask to quit.
void closeChooser(Game& g);
// The chooser is open. While it is, it is all the player can use: a click elsewhere does nothing, so that
// "Laden" under an open save chooser cannot turn it into the other one half-way.
bool chooserOpen(const Game& g);
// The control is the chooser or lies inside it.
bool insideChooser(const Game& g, const Control& control);

// Gives the delete buttons their waste-bin picture: \ui\muelleimer.png of the game when it has one, else a
// bin drawn by the program. The chooser calls it the first time it is shown.
void loadChooserPictures(Game& g);
