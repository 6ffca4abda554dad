// Objects by the mouse in developer mode: dragging an object to a new place with the left button,
// "Objekt hier einfügen…" of the place's menu (a new object where the menu was opened) and "Bild ändern…"
// of an object's menu; and what the position panel shares with them: an object's place in design pixels
// and its Image entry with a new position. Every write goes through the edit history, one step per action.
//
// A left press on an object waits: once the pointer has moved more than kDragDistance screen pixels away
// (across or down) with the button held, the object follows the pointer and its action does not run;
// letting go stores its new top and left edge without a question, Escape puts it back and writes nothing.
// A press that ends without such a move is a click, as in play.
#pragma once

#include <QString>
#include <cstdint>

struct Game;
struct Event;

constexpr double kDragDistance = 4;

// "Image3", "Aktion3", "Name3".
QString imageKey(int n);
QString actionKey(int n);
QString nameKey(int n);

// The first Image number of the place on screen whose entry is empty or missing: a gap is filled first.
int firstFreeImage(Game& g);

// A point of the window (its pixels) as the top and left edge of an Image entry: design pixels from the top
// left corner of bild, rounded to whole 16-bit numbers, a half to the even neighbour.
struct DesignPoint {
    int16_t top = 0;
    int16_t left = 0;
};
DesignPoint designPoint(const Game& g, double windowLeft, double windowTop);

// The entry with the new top and left edge in fields 4 and 5 and the other fields as getField gives them,
// eleven in all: whatever stood after the eleventh is dropped, and a shorter entry gets getField's count past
// its end.
QString entryWithPosition(QString entry, int16_t top, int16_t left);

// The left button on object n in developer mode: pressed, moved, let go. True when the event was taken
// (the press waits, the release ends the press); a move is always left to the pointer's other readers.
bool objectPressed(Game& g, int n, const Event& e);
void objectMoved(Game& g, int n, const Event& e);
bool objectReleased(Game& g, int n, const Event& e);
// Escape while an object is dragged: it goes back, nothing is written. True when the key was taken.
bool dragCancelled(Game& g, const Event& e);

// "Objekt hier einfügen…": a picture from the file chooser becomes a new object under the first free number
// with its top left corner where the place's menu was opened.
void insertObjectHere(Game& g);
// "Bild ändern…": the picture field of the selected object's entry becomes the chosen picture.
void changeObjectPicture(Game& g);
