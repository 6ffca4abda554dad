// A tiny game folder in a temporary directory, for tests: a case writes only the few files it needs (the
// script file, a skin, a picture, a pointer) and hands path() to the game as its program folder. Names are
// relative paths with "/"; folders on the way are created. Texts are written as the game's files are, in
// Windows-1252. The folder and everything in it go when the fixture does.
#pragma once

#include <QByteArray>
#include <QColor>
#include <QImage>
#include <QPoint>
#include <QString>
#include <QTemporaryDir>

class GameFolder {
public:
    GameFolder();

    // The folder, without a final "/": the program folder of a game.
    QString path() const { return dir_.path(); }
    // The real path of a relative name inside the folder.
    QString realPath(const QString& name) const;

    // Writes a text in Windows-1252 (characters the code page lacks become "?"); returns the real path.
    QString write(const QString& name, const QString& text) const;
    QString writeBytes(const QString& name, const QByteArray& bytes) const;
    // A picture of one colour, in the format that the name's suffix names (jpg, png, bmp).
    QString writePicture(const QString& name, int width, int height, const QColor& colour = Qt::red) const;
    QString writeImage(const QString& name, const QImage& image) const;
    // A cursor file of one 32-bit entry, a white 16 by 16 square that points with the hot spot.
    QString writePointer(const QString& name, QPoint hotspot = {0, 0}) const;

    bool exists(const QString& name) const;
    QByteArray readBytes(const QString& name) const;

private:
    QTemporaryDir dir_;
};

// The bytes of a cursor (.cur) file with one entry: the image as a bottom-up DIB of the given depth (32 with
// alpha, or 1 with a two-colour palette and the mask from the alpha), and the hot spot in the directory entry.
QByteArray cursorFileBytes(const QImage& image, QPoint hotspot, int bitCount = 32);
