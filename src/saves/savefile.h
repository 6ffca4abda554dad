// Save slots: the eight files \data\Spielstände\Save<n>.ini that keep the flags, the inventory, the place and
// the skin. The slot chooser (chooser.h) is the only caller. Touches the whole GameState a slot stores, the
// inventory's slot controls, the chooser panel Picture2 and the status line.
//
// A slot lies in the game folder, or in the user's folder for the game when the game's saves folder cannot
// be written (a game installed read-only, a CD): the player's files of data/writeplace.h, which also says
// which of the two places a slot is read from. The achievements a player has reached are the aflag flags of
// the slot, so they go where the slot goes.
//
// A slot file holds, in this order, the sections BFLAG, AFLAG (keys: flag numbers, value "1"), IFLAG (Inv1
// to Inv12: the slot entries), UFLAG, CFLAG (counter values), each only when it has a key, and always Bild
// with Aktuell (the place) and Skin; then, when the player was given hints, Tipps with Anzahl, their count,
// which the game's other readers of slot files never look at. Saving builds the whole file in memory, as one profile write per key
// into a fresh file would leave it, and replaces the slot file in one atomic step: a save that fails or is
// cut short leaves the old slot as it was, and the player never ends up with neither. Unlike such writes it
// holds every value exactly: in UTF-8 (with a byte order mark) when Windows-1252 cannot hold a value, and in
// quotes where reading would drop blanks or quotes of the value.
#pragma once

#include <QByteArray>
#include <QString>

struct Game;
struct GameState;

// The game path of the slot's file ("...\data\Spielstände\Save3.ini") as it is read: in the game folder or in
// the user's folder for the game.
QString saveSlotPath(const Game& g, int slot);
// The bytes of a slot file for the state.
QByteArray saveFileBytes(const GameState& state);
// The count of hints a slot file keeps; 0 when it keeps none.
int savedHintCount(const QString& slotFile);

// Asks before overwriting an existing slot; on success hides the chooser, says "Gespeichert" and, after a
// quit question answered with Yes, ends the program (EndProgram). A save that cannot be written shows an
// error box and changes nothing: the chooser stays open and the program goes on.
void saveGame(Game& g, int slot);
// Switches to the saved skin, reads every flag, the inventory, the hint count and the place back and shows
// the place. A
// slot without Skin keeps the skin in use and one without Aktuell the place on screen; a slot file that has
// gone since the chooser was shown, or that cannot be read whole, changes nothing and says so.
void loadGame(Game& g, int slot);
