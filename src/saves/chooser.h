// Slot chooser and quitting: the panel Picture2 that offers the eight save slots for saving or loading and
// deletes slots, and the game's menu buttons skinbutton(1) quit, (2) save, (3) load. Picture2's Tag holds the
// mode while the panel is shown ("Speichern" or "Laden"); Spielstand(k) and Löschenbutton(k) stand for slot
// k + 1, Spielstand(8) is "abbrechen". Touches quitAfterSave.
#pragma once

struct Game;

// Shows the chooser centred over bild: bold slot buttons for occupied slots, delete buttons only for
// them; in load mode only occupied slots can be chosen.
void Speicherwahlsichtbarmachen(Game& g, bool Speichern);
// Slot button k: 0 to 7 save or load slot k + 1 by the panel's mode, 8 hides the panel.
void spielstandClicked(Game& g, int k);
// Delete button k: asks, deletes slot k + 1 on Yes, and shows the chooser again in its mode.
void löschenClicked(Game& g, int k);
// Menu button n: 1 quit (asking whether to save first), 2 save, 3 load; any other does nothing.
void skinButtonClicked(Game& g, int n);

// Gives the delete buttons their waste-bin picture: \ui\muelleimer.png of the game when it has one, else a
// bin drawn by the program. The chooser calls it the first time it is shown.
void loadChooserPictures(Game& g);
