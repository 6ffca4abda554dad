// The pixels a place holds at once: its picture and its objects' pictures, each as decoded and as scaled for
// the screen, within the budget the screen gives (toolkit/picture.h, pictureBudgetFor: twelve screens' worth,
// at least eight million pixels). A picture that would take the place past it is refused like a picture
// that cannot be read, with a message that names the file and its size; the rest of the place goes on. So
// no game folder, however small its files, can make the program hold more than that for a place: a PNG of
// 5000 x 5000 pixels is a few kilobytes on disk and 100 MB decoded.
//
// Scene loading counts the place picture first, then the skin builder each object picture in entry order;
// a file shown by several objects at one size counts once. Pictures are counted by their files' headers,
// before anything is decoded.
#pragma once

#include "data/errors.h"
#include "toolkit/picture.h"

#include <QSet>
#include <QString>
#include <optional>

struct Game;

class PlacePixels {
public:
    explicit PlacePixels(const PictureBudget& budget) : budget_(budget) {}
    // Counts the picture of the file as the place will hold it; the error that refuses it when that takes
    // the place past its budget (then nothing is counted). A file whose size its header does not tell is
    // left to the loading, which reports what is wrong with it. `footprint` receives what the header said.
    std::optional<RuntimeError> admit(const QString& gameName, const QString& realPath, const ShownSize& shown,
                                      std::optional<PictureFootprint>* footprint = nullptr);
    qint64 used() const { return used_; }

private:
    PictureBudget budget_;
    qint64 used_ = 0;
    QSet<QString> counted_;
};

// How a place's objects are shown at most: their pictures' size times the factor of the design on the
// whole screen (a windowed game shows them smaller, and a picture decoded for the screen serves both), in
// the screen's own pixels (platform.h, devicePixelRatio).
ShownSize objectShownSize(const Game& g);
// How the place picture is shown at most: stretched over bild, as large as bild is when the game covers the
// screen, in the screen's own pixels.
ShownSize placePictureShownSize(const Game& g);
