#include "scene/scene.h"

#include "data/conversions.h"
#include "data/errors.h"
#include "data/fields.h"
#include "data/gamepath.h"
#include "data/profile.h"
#include "data/textfile.h"
#include "game.h"
#include "script/interpreter.h"
#include "script/media.h"
#include "skin/layout.h"
#include "skin/skinbuilder.h"
#include "toolkit/picture.h"
#include "toolkit/platform.h"

#include <QDir>
#include <QTemporaryDir>

namespace {

const QString kTakenAway = QStringLiteral("Ungeladen");
const QString kSkinimage = QStringLiteral("skinimage");

QString picturePath(const QString& id) { return "\\data\\bilder\\" + id + ".jpg"; }

// Does the Unload list keep Image n away? Rules are "flag%image"; the walk ends at the first
// empty field. A rule that is not two numbers is skipped: an author's typo in one rule must not take the
// whole place down, and the other rules still count. A flag outside 800 to 900 holds no Image and keeps
// nothing away.
bool isTakenAway(const Game& g, QString unloadList, int n)
{
    for (int16_t k = 1;; ++k) {
        QString rule = getField(k, unloadList);
        if (rule.isEmpty())
            return false;
        const QString image = getPart(2, rule, u'%');
        const QString flag = getPart(1, rule, u'%');
        if (!isNumber(image) || !isNumber(flag))
            continue;
        if (toNumber(image) != n)
            continue;
        const double flagNumber = toNumber(flag);
        if (flagNumber < g.state.uflag.first - 0.5 || flagNumber > g.state.uflag.last + 0.5)
            continue;
        if (g.state.uflag.get(roundToInteger(flagNumber)))
            return true;
    }
}

// The values of the place's object file: each Image entry as written, or "Ungeladen" for an object kept
// away; the list ends at the first missing or empty entry, as every reader of the script file does.
QStringList objectEntries(const Game& g, const QString& id)
{
    const QString script = g.scriptFile();
    const QString unloadList = readIni(script, id, QStringLiteral("Unload"));
    QStringList entries;
    for (int n = 1;; ++n) {
        const QString entry = readIni(script, id, "Image" + QString::number(n));
        if (entry.isEmpty())
            return entries;
        const bool away = !unloadList.isEmpty() && isTakenAway(g, unloadList, n);
        entries.append(away ? kTakenAway : entry);
    }
}

// The object file as the builder reads it: one section "Objekte" with Image1 to ImageN. Values are quoted
// so that they read back exactly as they stood (the reader drops one pair of enclosing quotes), and the file
// is UTF-8 so that no character of a UTF-8 script file is lost on the way.
TextFile objectFile(const QStringList& entries)
{
    TextFile file;
    file.encoding = TextEncoding::Utf8WithBom;
    file.lines.append(TextLine{QStringLiteral("[Objekte]")});
    for (qsizetype i = 0; i < entries.size(); ++i)
        file.lines.append(TextLine{"Image" + QString::number(i + 1) + "=\"" + entries[i] + '"'});
    return file;
}

const QString kScriptName = QStringLiteral("\\data\\skript.txt");

// The builder's errors name the file and the entry ("Fehler in der Datei \data\skript.txt, Eintrag Image2,
// Feld 9: ..."); the author also needs the place whose entry it is.
RuntimeError placeError(const QString& id, const QString& builderMessage)
{
    const QString builderStart = "Fehler in der Datei " + kScriptName + ", ";
    const QString placeStart = "Fehler beim Laden von Bild " + id;
    if (builderMessage.startsWith(builderStart))
        return RuntimeError(placeStart + " aus " + kScriptName + ", " + builderMessage.mid(builderStart.size()));
    return RuntimeError(placeStart + " (" + kScriptName + "): " + builderMessage);
}

// Builds the objects through the skin builder from a temporary file in a folder of our own, which is gone
// when this returns, also after an error.
void buildObjects(Game& g, const QString& id)
{
    const QStringList entries = objectEntries(g, id);
    if (entries.isEmpty())
        return;
    QTemporaryDir folder(QDir::tempPath() + "/fabelkraft-place-XXXXXX");
    const QString file = folder.filePath(QStringLiteral("objekte.txt"));
    if (!folder.isValid() || !writeTextFile(file, objectFile(entries)))
        throw placeError(id, QStringLiteral("Die temporäre Objektdatei konnte nicht angelegt werden."));
    try {
        loadSkinFile(g, file, QStringLiteral("\\data\\"), kScriptName, 0, false, false);
    } catch (const RuntimeError& e) {
        throw placeError(id, e.message());
    }
}

// Objects in number order, so that of two overlapping ones the higher number lies on top; the achievement
// box above them all.
void orderObjects(Game& g)
{
    MainWindow& w = g.frmMain;
    for (int n : w.elementIndices(kSkinimage))
        w.bringToFront(*w.skinimage(n));
    for (Control* c : {&w.Picture3, &w.Picture4, &w.Label3, &w.Label4})
        w.bringToFront(*c);
}

} // namespace

bool isPlaceId(const QString& id)
{
    return !id.contains(u'\\') && !id.contains(u'/') && !id.contains(QStringLiteral(".."));
}

void loadBild(Game& g, const QString& id)
{
    const QString picture = g.path(picturePath(id));
    if (!isPlaceId(id) || !gameFileExists(picture)) {
        g.platform.messageBox("Bild " + id + " nicht gefunden." + developerScriptPlace(g), MsgButtons::Ok,
                              MsgIcon::Error, QStringLiteral("Error"));
        return;
    }
    // A picture that is there but cannot be read changes nothing either: the old place stays complete.
    Picture shown;
    try {
        shown = loadPicture(resolveGamePath(picture));
    } catch (const RuntimeError&) {
        throw RuntimeError("Fehler beim Laden von Bild " + id + ": Die Datei " + picturePath(id) +
                           " ist kein lesbares Bild.");
    }

    MainWindow& w = g.frmMain;
    w.bild.setPicture(shown);
    g.state.currentBild = id;
    const int load = ++g.placeLoads;

    for (int n : w.elementIndices(kSkinimage))
        if (n > 0)
            w.unload(kSkinimage, n);
    try {
        buildObjects(g, id);
    } catch (const RuntimeError&) {
        // The objects built before the broken entry are laid out and shown, so that the place stays
        // playable behind the message; its Onload script and music wait for a place that loads.
        orderObjects(g);
        scaleLayout(g, -1);
        throw;
    }
    orderObjects(g);

    // The objects exist but are not seen yet: an Onload "unlo" takes one away before the player sees it.
    const QString onload = readIni(g.scriptFile(), id, QStringLiteral("Onload"));
    if (!onload.isEmpty()) {
        try {
            runScript(g, onload, 0, ScriptOrigin{id, QStringLiteral("Onload")});
        } catch (const RuntimeError&) {
            // A broken Onload script stops, but the place it was meant for stays playable behind the
            // message, unless the script had already loaded another place, which then showed itself.
            if (g.placeLoads == load)
                scaleLayout(g, -1);
            throw;
        }
    }
    // An Onload script that loaded another place has had that place scaled and its music started; scaling
    // again would blow its objects up a second time.
    if (g.placeLoads != load)
        return;

    scaleLayout(g, -1);
    changeMusicForPlace(g);
}
