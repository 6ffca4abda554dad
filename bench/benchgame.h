// The games the scene benchmarks play: a copy of the demo game (its skin, background, achievement box and
// start script) whose script file is replaced by places "01", "02", ... of n objects each. Every object has
// a picture file of its own and loads the next place when clicked (the last place leads back to the first),
// so a click on any object is a place change. The objects lie in a grid over the place area and leave its
// top left corner free, where the place's picture (one colour each, dark blue and dark green by turns) can
// be seen whatever the number of objects.
//
// The shapes: the two places of the demo's own object pictures (60 to 170 pixels wide) that most
// benchmarks use; places of large pictures (a place picture of 4000 x 3000 pixels, objects of 1000 x
// 1000); and objects of a picture far too large for any screen. The script file can be padded with places
// of no meaning (forty entries each) to a given size, as a large game's script file is.
//
// Beside the game, minimal.txt lists the places with their pictures and objects for minimal_places, the
// Qt program the real program's place changes are measured against (bench/screen).
#pragma once

#include <QColor>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QPainter>
#include <QStringList>
#include <QString>

namespace benchgame {

inline const QColor kPlaceColour[] = {QColor(20, 30, 120), QColor(20, 110, 40)};

// The part of the place area (in design pixels from its corner) that no object covers.
constexpr int kFreeCorner = 24;

struct Shape {
    int places = 2;
    int objects = 100;             // per place
    QSize placePicture{640, 480};  // a JPEG of the place's colour
    QSize objectPicture;           // a PNG of its own for every object; empty: the demo's object pictures
    bool oneBitObjects = false;    // objects as two-colour PNGs (a few KB however large)
    qint64 paddedTo = 0;           // the script file's size at least
};

inline bool copyFolder(const QString& from, const QString& to)
{
    QDirIterator it(from, QDir::Files | QDir::NoDotAndDotDot, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString source = it.next();
        const QString target = to + source.mid(from.size());
        QDir().mkpath(QFileInfo(target).path());
        QFile::remove(target);
        if (!QFile::copy(source, target))
            return false;
    }
    return true;
}

// The demo's own object pictures (sixteen-bit RGBA PNG, 60 to 170 pixels wide), one after the other.
inline QStringList demoObjectPictures(const QString& demoFolder)
{
    QStringList files = QDir(demoFolder + QStringLiteral("/data/aktionen")).entryList({QStringLiteral("*.png")}, QDir::Files, QDir::Name);
    for (QString& file : files)
        file = demoFolder + QStringLiteral("/data/aktionen/") + file;
    return files;
}

inline QString placeId(int place) { return QStringLiteral("%1").arg(place, 2, 10, QLatin1Char('0')); }

// The picture file of object n of a place, relative to \data\.
inline QString objectPicture(int place, int n) { return QStringLiteral("bench\\p%1_%2.png").arg(place).arg(n); }

// Where object n lies, in design pixels from the place area's corner.
inline QPoint objectAt(int n)
{
    const int column = (n - 1) % 20, row = ((n - 1) / 20) % 20;
    return QPoint(kFreeCorner + column * 30, kFreeCorner + row * 22);
}

// A place of no meaning for the padding, about four kilobytes.
inline QByteArray paddingPlace(int k)
{
    QByteArray text = "[Fuellung" + QByteArray::number(k) + "]\r\nName=Ort " + QByteArray::number(k) + "\r\n";
    for (int n = 1; n <= 20; ++n) {
        text += "Image" + QByteArray::number(n) + "=0;0;True;" + QByteArray::number(20 + n) +
                ";40;1;1;False;aktionen\\stein.png;True;z.cur\r\n";
        text += "Aktion" + QByteArray::number(n) + "=Mult2;mesgDas ist der Stein Nummer " + QByteArray::number(n) +
                ".;bflg%" + QByteArray::number(n) + "%True\r\n";
    }
    return text;
}

// The script file: the start script, then the places, then padding up to shape.paddedTo bytes.
inline QByteArray scriptText(const Shape& shape)
{
    QString text = QStringLiteral("[Start]\r\nStart=cflg%1%0\r\n");
    for (int place = 1; place <= shape.places; ++place) {
        text += QStringLiteral("[%1]\r\n").arg(placeId(place)) + QStringLiteral("Onload=bflg%1%True\r\n");
        const QString next = placeId(place % shape.places + 1);
        for (int n = 1; n <= shape.objects; ++n) {
            const QPoint at = objectAt(n);
            text += QStringLiteral("Image%1=0;0;True;%2;%3;1;1;False;%4;True;0\r\nAktion%1=lade%5\r\n")
                        .arg(n)
                        .arg(at.y())
                        .arg(at.x())
                        .arg(objectPicture(place, n))
                        .arg(next);
        }
    }
    QByteArray bytes = text.toLatin1();
    for (int k = 1; bytes.size() < shape.paddedTo; ++k)
        bytes += paddingPlace(k);
    return bytes;
}

inline QByteArray scriptText(int objects, qint64 paddedTo)
{
    Shape shape;
    shape.objects = objects;
    shape.paddedTo = paddedTo;
    return scriptText(shape);
}

inline bool writeScript(const QString& folder, const Shape& shape)
{
    QFile file(folder + QStringLiteral("/data/skript.txt"));
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return false;
    return file.write(scriptText(shape)) > 0;
}

inline bool writeScript(const QString& folder, int objects, qint64 paddedTo)
{
    Shape shape;
    shape.objects = objects;
    shape.paddedTo = paddedTo;
    return writeScript(folder, shape);
}

// An object picture of its own: a gradient in a hue of the object's, or two colours.
inline bool writeObjectPicture(const QString& target, const Shape& shape, int n)
{
    if (shape.oneBitObjects) {
        QImage picture(shape.objectPicture, QImage::Format_Mono);
        picture.setColor(0, QColor(200, 60, 40).rgb());
        picture.setColor(1, QColor(240, 220, 80).rgb());
        picture.fill(n % 2);
        return picture.save(target, "PNG");
    }
    QImage picture(shape.objectPicture, QImage::Format_RGB32);
    QLinearGradient gradient(0, 0, picture.width(), picture.height());
    gradient.setColorAt(0, QColor::fromHsv(n * 37 % 360, 180, 220));
    gradient.setColorAt(1, QColor::fromHsv((n * 37 + 90) % 360, 200, 120));
    QPainter(&picture).fillRect(picture.rect(), gradient);
    return picture.save(target, "PNG");
}

// The list of places with their pictures and objects for minimal_places.
inline bool writeMinimalLayout(const QString& folder, const Shape& shape)
{
    QFile file(folder + QStringLiteral("/minimal.txt"));
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate | QIODevice::Text))
        return false;
    QString text;
    for (int place = 1; place <= shape.places; ++place) {
        text += QStringLiteral("place %1/data/bilder/%2.jpg\n").arg(folder, placeId(place));
        for (int n = 1; n <= shape.objects; ++n) {
            const QPoint at = objectAt(n);
            text += QStringLiteral("object %1/data/%2 %3 %4\n")
                        .arg(folder, objectPicture(place, n).replace(u'\\', u'/'))
                        .arg(at.y())
                        .arg(at.x());
        }
    }
    const QByteArray bytes = text.toUtf8();
    return file.write(bytes) == bytes.size();
}

// The whole game in folder (which must exist): the demo copied from demoFolder, the places with their
// pictures, and music switched off (the benchmarks measure a place change, not a fade).
inline bool writeGame(const QString& demoFolder, const QString& folder, const Shape& shape)
{
    if (!copyFolder(demoFolder, folder))
        return false;
    QFile config(folder + QStringLiteral("/config.ini"));
    if (!config.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return false;
    config.write("[Skin]\r\nSkin=wald\r\n[Optionen]\r\nMusicFade=False\r\n");
    config.close();
    const QStringList pictures = demoObjectPictures(demoFolder);
    if (pictures.isEmpty())
        return false;
    for (int place = 1; place <= shape.places; ++place) {
        QImage picture(shape.placePicture, QImage::Format_RGB32);
        picture.fill(kPlaceColour[(place - 1) % 2]);
        picture.save(folder + QStringLiteral("/data/bilder/%1.jpg").arg(placeId(place)), "JPG", 90);
        for (int n = 1; n <= shape.objects; ++n) {
            const QString target = folder + QStringLiteral("/data/") + objectPicture(place, n).replace(u'\\', u'/');
            QDir().mkpath(QFileInfo(target).path());
            const bool written = shape.objectPicture.isEmpty() ? QFile::copy(pictures[(n - 1) % pictures.size()], target)
                                                               : writeObjectPicture(target, shape, n);
            if (!written)
                return false;
        }
    }
    return writeScript(folder, shape) && writeMinimalLayout(folder, shape);
}

inline bool writeGame(const QString& demoFolder, const QString& folder, int objects, qint64 paddedTo = 0)
{
    Shape shape;
    shape.objects = objects;
    shape.paddedTo = paddedTo;
    return writeGame(demoFolder, folder, shape);
}

} // namespace benchgame
