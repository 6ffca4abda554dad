// Places in the editor: "Ort wechseln…" of the place's menu lists every place of the script file and loads
// the chosen one as "lade" does; "Neuen Ort anlegen…" makes a place from a picture the author chooses: the
// picture becomes \data\bilder\<id>.jpg under the next free id, the place gets its section in the script
// file (its entry Name, after the picture's file name), and the new place is loaded. Both writes are one
// step of the edit history: undoing it takes the picture and the section away and goes back to the place
// the author came from.
#pragma once

#include <QString>
#include <QStringList>

struct Game;

// The first id that names no place yet, neither a section of the script file nor a picture: two digits from
// "01" to "99", then "100" on.
QString nextFreePlaceId(Game& g);

// The place sections of the script file, in file order.
QStringList placeSections(Game& g);
// How "Ort wechseln…" lists a place: its id first (typing it chooses it), then its picture's size, how many
// objects it has and its name where it has one: "02   640 × 480, 5 Objekte   Die Hütte".
QString placeListText(Game& g, const QString& id);

void changePlace(Game& g);
void createPlace(Game& g);
