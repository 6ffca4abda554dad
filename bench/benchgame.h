// The game the scene benchmarks play: a copy of the demo game (its skin, background, achievement box and
// start script) whose script file is replaced by two places, "01" and "02", of n objects each. Every object
// has a picture file of its own (a copy of one of the demo's object pictures) and loads the other place
// when clicked, so a click on any object is a place change. The objects lie in a grid over the place area
// and leave its top left corner free, where the place's picture (01 dark blue, 02 dark green, one colour
// each) can be seen whatever the number of objects. The script file can be padded with sections of no
// meaning to a given size, as a large game's script file is.
#pragma once

#include <QColor>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QStringList>
#include <QString>

namespace benchgame {

inline const QColor kPlaceColour[] = {QColor(20, 30, 120), QColor(20, 110, 40)};

// The part of the place area (in design pixels from its corner) that no object covers.
constexpr int kFreeCorner = 24;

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

// The picture file of object n of a place, relative to \data\.
inline QString objectPicture(int place, int n) { return QStringLiteral("bench\\p%1_%2.png").arg(place).arg(n); }

// The script file: the start script, then the two places, then padding up to paddedTo bytes.
inline QByteArray scriptText(int objects, qint64 paddedTo)
{
    QString text = QStringLiteral("[Start]\r\nStart=cflg%1%0\r\n");
    for (int place = 1; place <= 2; ++place) {
        text += QStringLiteral("[0%1]\r\n").arg(place) + QStringLiteral("Onload=bflg%1%True\r\n");
        for (int n = 1; n <= objects; ++n) {
            const int column = (n - 1) % 20, row = ((n - 1) / 20) % 20;
            const int top = kFreeCorner + row * 22, left = kFreeCorner + column * 30;
            text += QStringLiteral("Image%1=0;0;True;%2;%3;1;1;False;%4;True;0\r\nAktion%1=lade0%5\r\n")
                        .arg(n)
                        .arg(top)
                        .arg(left)
                        .arg(objectPicture(place, n))
                        .arg(3 - place);
        }
    }
    QByteArray bytes = text.toLatin1();
    for (int k = 1; bytes.size() < paddedTo; ++k)
        bytes += QStringLiteral("[Fuellung%1]\r\nText=%2\r\n").arg(k).arg(QString(100, u'x')).toLatin1();
    return bytes;
}

inline bool writeScript(const QString& folder, int objects, qint64 paddedTo)
{
    QFile file(folder + QStringLiteral("/data/skript.txt"));
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return false;
    return file.write(scriptText(objects, paddedTo)) > 0;
}

// The whole game in folder (which must exist): the demo copied from demoFolder, the places with their
// pictures, and music switched off (the benchmarks measure a place change, not a fade).
inline bool writeGame(const QString& demoFolder, const QString& folder, int objects, qint64 paddedTo = 0)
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
    for (int place = 1; place <= 2; ++place) {
        QImage picture(640, 480, QImage::Format_RGB32);
        picture.fill(kPlaceColour[place - 1]);
        picture.save(folder + QStringLiteral("/data/bilder/0%1.jpg").arg(place), "JPG", 90);
        for (int n = 1; n <= objects; ++n) {
            const QString target = folder + QStringLiteral("/data/") + objectPicture(place, n).replace(u'\\', u'/');
            QDir().mkpath(QFileInfo(target).path());
            if (!QFile::copy(pictures[(n - 1) % pictures.size()], target))
                return false;
        }
    }
    return writeScript(folder, objects, paddedTo);
}

} // namespace benchgame
