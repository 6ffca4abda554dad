// Skin switching: rebuilds the window from another skin while the game runs, keeping the inventory across
// the rebuild, and loads the place on screen again. Called by the "skin" command and by loading a save.
// Touches currentSkin (config.ini stays as it is, so the achievement box keeps the start-up skin's look),
// inv and the new skin's slot controls, bild and, through the place load, the objects of the place.
//
// While the switch runs the inventory is parked in \data\INV.ini, section IFLAG, and the skin builder
// records the new skin's slot count there ("Anzahl"); items of slots the new skin lacks are dropped. The
// parked file is removed before parking, so a file left behind by a switch that was cut short never brings
// back an item the player no longer has, and again when the switch ends, normally or by an error. The items
// are restored from the inventory as it stood: a game folder where INV.ini cannot be written loses nothing.
// INV.ini is a player's file (data/writeplace.h): for a game whose \data cannot be written it lies in the
// user's folder for the game, and a link that would carry it out of the game is refused and said once.
#pragma once

#include <QString>

struct Game;

// Who tells the player about restored items whose pictures are missing (every item is restored all the same,
// its slot showing the item's tile): the switch, in one message at its end; or the caller, when it paints an
// inventory of its own right afterwards (loading a save) and reports that one instead.
enum class MissingPictures { ReportAtTheEnd, LeaveToTheCaller };

// Throws RuntimeError ("Die Skin-Datei ... wurde nicht gefunden.") before anything changes when the skin has
// no file, and likewise when its file cannot be read whole; an error of the build itself leaves the window
// as far as it was built and the inventory entries as they were. Before the first place is on screen (the start script) no place is loaded again.
void switchSkin(Game& g, const QString& name, MissingPictures missing = MissingPictures::ReportAtTheEnd);
