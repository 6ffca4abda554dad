// Slot chooser and quitting: the panel Picture2 that offers the eight save slots for saving or loading and
// deletes slots, and the game's menu buttons skinbutton(1) quit, (2) save, (3) load.
#pragma once

struct Game;

void Speicherwahlsichtbarmachen(Game& g, bool Speichern);
void spielstandClicked(Game& g, int k);
void löschenClicked(Game& g, int k);
void skinButtonClicked(Game& g, int n);
