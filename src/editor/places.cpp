/*
 * Lists the script file's place sections, loads the one the user picks, and makes a new place out
 * of a chosen picture. An id ties a place together: it is the section name in the script file and
 * the base name of the picture. Creating a place runs in a fixed order: the picture is turned into
 * bytes, a free id and a name are found, then both files are written inside one recorded step. The
 * script file is read afresh on each call, so nothing is cached here.
 */
#include "editor/places.h"

#include "check/gamefiles.h"
#include "data/conversions.h"
#include "data/gamepath.h"
#include "data/profile.h"
#include "data/writeplace.h"
#include "data/textfile.h"
#include "editor/devmode.h"
#include "editor/history.h"
#include "game/game.h"
#include "scene/scene.h"
#include "script/status.h"
#include "toolkit/picture.h"

#include <QFileInfo>

namespace {

QString pictureName(const QString& id) { return QStringLiteral("\\data\\bilder\\") + id + QStringLiteral(".jpg"); }

// An id counts as taken by a section or by a picture alone, so a stray picture without a section
// is not overwritten by a new place. The caller passes the section names in, which spares a read
// of them for each id tried.
bool isTaken(Game& g, const QStringList& sections, const QString& id)
{
    for (const QString& section : sections)
        if (section.compare(id, Qt::CaseInsensitive) == 0)
            return true;
    return gameFileExists(g.path(pictureName(id)));
}

QString objectCount(Game& g, const QString& id)
{
    int n = 0;
    // n is the last number found, so the test looks one ahead: Image1 to Image5 filled and Image6
    // empty gives 5.
    while (!readIni(g.scriptFile(), id, QStringLiteral("Image") + QString::number(n + 1)).isEmpty())
        ++n;
    return n == 1 ? QStringLiteral("1 Objekt") : QStringLiteral("%1 Objekte").arg(n);
}

// The size of the design's place area: bild as the skin lays it out, before scaling.
QSize designPlaceArea(const Game& g)
{
    const MainWindow& w = g.frmMain;
    // Dividing by the scale factor undoes the window's scaling: a bild 960 wide at factor 1.5
    // gives 640.
    return QSize(roundToLong(w.bild.width() / w.vergrößerungsfaktor), roundToLong(w.bild.height() / w.vergrößerungsfaktor));
}

QString sizeText(QSize size) { return QStringLiteral("%1 × %2").arg(size.width()).arg(size.height()); }

// The place's name from the picture's file name: "marktplatz.png" names the place "marktplatz". The name is
// also what gives the new section its first entry; a name the script file cannot hold gives way to the id.
QString nameFromPicture(Game& g, const QString& chosen, const QString& id)
{
    const QString name = QFileInfo(chosen).completeBaseName().trimmed();
    // A name with a line break would not survive as one entry of the script file. For id "07" the
    // substitute is "Ort 07".
    if (name.isEmpty() || firstLine(name) != name || firstUnstorable(name, profileEncoding(g.scriptFile())))
        return QStringLiteral("Ort ") + id;
    return name;
}

// Expects an id that isTaken has found free: the clean-up after a failed script write deletes the
// picture under that id.
bool writePlace(Game& g, const QString& id, const QByteArray& picture, const QString& name)
{
    const WriteTarget target = writeTarget(g.path(pictureName(id)), true);
    if (!target.allowed() || !writeFileBytes(target.path, picture))
        return false;
    if (writeIni(g.scriptFile(), id, QStringLiteral("Name"), name))
        return true;
    // Without this the leftover picture would keep the id taken.
    removeGameFile(g.path(pictureName(id)));
    return false;
}

} // namespace

QStringList placeSections(Game& g)
{
    QStringList places;
    for (const QString& section : readIniSectionNames(g.scriptFile()))
        if (!isScriptSection(section))
            places.append(section);
    return places;
}

QString nextFreePlaceId(Game& g)
{
    const QStringList sections = readIniSectionNames(g.scriptFile());
    for (int n = 1;; ++n) {
        // 7 becomes "07", 99 stays "99" and 100 needs no padding. Counting starts at 1 each time,
        // so gaps are filled first.
        const QString id = n < 100 ? QStringLiteral("%1").arg(n, 2, 10, QChar(u'0')) : QString::number(n);
        if (!isTaken(g, sections, id))
            return id;
    }
}

QString placeListText(Game& g, const QString& id)
{
    const QString picture = resolveGamePath(g.path(pictureName(id)));
    // A missing picture and one whose size cannot be read both end as an empty size, listed as
    // "kein Bild".
    const QSize size = picture.isEmpty() ? QSize() : pictureFileSize(picture);
    QString text = id + QStringLiteral("   ") + (size.isEmpty() ? QStringLiteral("kein Bild") : sizeText(size)) +
                   QStringLiteral(", ") + objectCount(g, id);
    const QString name = trimBlanks(readIni(g.scriptFile(), id, QStringLiteral("Name"))).toString();
    if (!name.isEmpty())
        text += QStringLiteral("   ") + name;
    return text;
}

void changePlace(Game& g)
{
    const QStringList places = placeSections(g);
    QStringList items;
    int current = 0;
    for (const QString& id : places) {
        if (id.compare(g.state.currentBild, Qt::CaseInsensitive) == 0)
            current = int(items.size());
        // One item per place in the same order, so the chosen index is also the index into places.
        items.append(placeListText(g, id));
    }
    const int chosen = g.platform.chooseFromList(QStringLiteral("Ort wechseln"), items, current);
    moveFocusToTarget(g);
    // An index outside the list loads nothing.
    if (chosen >= 0 && chosen < places.size())
        loadBild(g, places[chosen]);
}

void createPlace(Game& g)
{
    const QString chosen = g.platform.chooseFile(QStringLiteral("Bild für den neuen Ort"), g.programFolder,
                                                 QStringLiteral("Bilder (*.jpg *.jpeg *.png *.bmp)"));
    moveFocusToTarget(g);
    if (chosen.isEmpty())
        return;
    const std::optional<QByteArray> picture = jpegFileBytes(chosen);
    if (!picture) {
        g.platform.messageBox(QStringLiteral("Die Datei %1 ist kein Bild, das ein Ort zeigen kann (JPEG, PNG oder BMP). "
                                             "Es wurde kein Ort angelegt.")
                                  .arg(chosen),
                              MsgButtons::Ok, MsgIcon::Error, QStringLiteral("Error"));
        return;
    }
    const QString id = nextFreePlaceId(g);
    const QString name = nameFromPicture(g, chosen, id);
    const bool written = recordChange(g, QStringLiteral("Ort %1 angelegt").arg(id), {pictureName(id), kScriptFileName}, [&] {
        if (!writePlace(g, id, *picture, name))
            return false;
        // Loaded before the action returns, so that the step can note the new place as the one on
        // screen afterwards.
        loadBild(g, id);
        return true;
    });
    if (!written) {
        const QString picturePath = g.path(pictureName(id));
        g.platform.messageBox(withWriteProblem(QStringLiteral("Der Ort %1 wurde nicht angelegt: das Bild %2 oder die "
                                                              "Datei \\data\\skript.txt ließ sich nicht schreiben. Es "
                                                              "wurde nichts geändert.")
                                                   .arg(id, pictureName(id)),
                                               writeProblem(picturePath) ? picturePath : g.scriptFile()),
                              MsgButtons::Ok, MsgIcon::Error, QStringLiteral("Error"));
        return;
    }
    QString status = QStringLiteral("Ort %1 angelegt: %2.").arg(id, pictureName(id));
    const QSize size = pictureFileSize(chosen);
    const QSize area = designPlaceArea(g);
    if (size != area)
        status += QStringLiteral(" Das Bild ist %1 Pixel groß, die Bildfläche der Skin %2; es wird auf sie gestreckt.")
                      .arg(sizeText(size), sizeText(area));
    showStatus(g, status, 0);
}
