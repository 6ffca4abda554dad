// Placeholder until this subsystem is built.
#include "saves/chooser.h"

#include "game.h"

void Speicherwahlsichtbarmachen(Game& g, bool Speichern) {}
void spielstandClicked(Game& g, int k) {}
void löschenClicked(Game& g, int k) {}
void skinButtonClicked(Game& g, int n) {}
