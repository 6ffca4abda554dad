#include "scene/scene.h"

#include "data/conversions.h"
#include "data/errors.h"
#include "data/fields.h"
#include "data/gamepath.h"
#include "data/profile.h"
#include "game/game.h"
#include "script/interpreter.h"
#include "script/media.h"
#include "skin/layout.h"
#include "skin/placepixels.h"
#include "skin/skinbuilder.h"
#include "toolkit/picture.h"
#include "toolkit/platform.h"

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

// The objects of the place as the builder takes them: each Image entry as written, or "Ungeladen" for an
// object kept away; the list ends at the first missing or empty entry, as every reader of the script file
// does. The Unload value is read once, before any object is built, so the rules and flags as they stand at
// that moment decide.
QStringList objectEntries(const Game& g, const ProfileSnapshot& script, const QString& id)
{
    const QString unloadList = script.readIni(id, QStringLiteral("Unload"));
    QStringList entries;
    for (int n = 1;; ++n) {
        const QString entry = script.readIni(id, "Image" + QString::number(n));
        if (entry.isEmpty())
            return entries;
        const bool away = !unloadList.isEmpty() && isTakenAway(g, unloadList, n);
        entries.append(away ? kTakenAway : entry);
    }
}

const QString kScriptName = QStringLiteral("\\data\\skript.txt");

// Builds the objects through the skin builder straight from the entries; the errors of the entries that
// could not be built, which are left out.
QList<RuntimeError> buildObjects(Game& g, const QStringList& entries, PlacePixels& pixels)
{
    if (entries.isEmpty())
        return {};
    return buildPlaceObjects(g, entries, QStringLiteral("\\data\\"), kScriptName, &pixels);
}

// One box for all the objects of the place that were left out, once the place is complete.
void reportLeftOut(Game& g, const QString& id, const QList<RuntimeError>& leftOut)
{
    if (leftOut.isEmpty() || g.platform.ending())
        return;
    const RuntimeError error = objectsLeftOut(id, leftOut);
    g.platform.errorBox(error.message(), error, kProgramTitle);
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
    // A picture that is there but cannot be read changes nothing either: the old place stays complete. So
    // does one too large for what a place may hold on this screen.
    const QString real = resolveGamePath(picture);
    const ShownSize stretched = placePictureShownSize(g);
    PlacePixels pixels(pictureBudget());
    if (const std::optional<RuntimeError> refused = pixels.admit(picturePath(id), real, stretched))
        throw RuntimeError("Fehler beim Laden von Bild " + id + ": " + refused->message());
    Picture shown;
    try {
        shown = loadPicture(real, stretched);
    } catch (const RuntimeError&) {
        throw RuntimeError("Fehler beim Laden von Bild " + id + ": Die Datei " + picturePath(id) +
                           " ist kein lesbares Bild.");
    }

    // The place's entries in one read of the script file, before anything changes: a script file that cannot
    // be read whole leaves the old place on screen. Nothing runs until the objects are built.
    QStringList entries;
    QString onload;
    {
        const ProfileSnapshot script(g.scriptFile());
        entries = objectEntries(g, script, id);
        onload = script.readIni(id, QStringLiteral("Onload"));
    }

    MainWindow& w = g.frmMain;
    w.bild.setPicture(shown);
    g.state.currentBild = id;
    const int load = ++g.placeLoads;

    for (int n : w.elementIndices(kSkinimage))
        if (n > 0)
            w.unload(kSkinimage, n);
    const QList<RuntimeError> leftOut = buildObjects(g, entries, pixels);
    orderObjects(g);

    // The objects exist but are not seen yet: an Onload "unlo" takes one away before the player sees it.
    if (!onload.isEmpty()) {
        try {
            runScript(g, onload, 0, ScriptOrigin{id, QStringLiteral("Onload")});
        } catch (const RuntimeError&) {
            // A broken Onload script stops, but the place it was meant for stays playable behind the
            // message, unless the script had already loaded another place, which then showed itself.
            if (g.placeLoads == load)
                scaleLayout(g, -1);
            reportLeftOut(g, id, leftOut);
            throw;
        }
    }
    // An Onload script that loaded another place has had that place scaled and its music started; scaling
    // again would blow its objects up a second time.
    if (g.placeLoads == load) {
        scaleLayout(g, -1);
        changeMusicForPlace(g);
    }
    reportLeftOut(g, id, leftOut);
}
