/*
 * Joins what the script file says about the current place with what the form's controls show, to
 * tell which controls a player can use and what they are called. refreshPlaceTexts keeps the
 * file's part in g.aids.reader; the functions that need it call it first, so their callers need
 * not.
 */
#include "app/playtargets.h"

#include "data/conversions.h"
#include "data/filestate.h"
#include "data/gamepath.h"
#include "data/profile.h"
#include "game/game.h"
#include "scene/names.h"

#include <QFile>

namespace {

const QString kSkinimage = QStringLiteral("skinimage");

// A file that is not found gives no stamp. Two missing stamps compare equal, so its absence does
// not cause a new read at every call.
std::optional<FileStamp> scriptStamp(const Game& g)
{
    const QString real = resolveGamePath(g.scriptFile());
    return real.isEmpty() ? std::nullopt : stampOfPath(QFile::encodeName(real));
}

// Accepts null, so a control looked up by its number can be passed in unchecked.
bool usable(const Control* c) { return c && c->visible() && c->enabled(); }

} // namespace

void refreshPlaceTexts(Game& g)
{
    ScreenReaderState& r = g.aids.reader;
    const std::optional<FileStamp> stamp = scriptStamp(g);
    // The place's name and the stamp decide, so loading the same place again reads nothing. An
    // empty place never counts as up to date.
    if (r.place == g.state.currentBild && r.scriptStamp == stamp && !r.place.isEmpty())
        return;
    r.place = g.state.currentBild;
    r.scriptStamp = stamp;
    r.objectNames.clear();
    r.objectScripts.clear();
    // One read of the script file for all of them: a place of a hundred objects asks for four hundred
    // entries, and every read of its own would ask the file system about the file again.
    const ProfileSnapshot script(g.scriptFile());
    const auto named = [&](const QString& key) { return trimBlanks(script.readIni(r.place, key)).toString(); };
    r.placeName = r.place.isEmpty() ? QString() : named(QStringLiteral("Name"));
    if (!r.place.isEmpty() && r.placeName.isEmpty())
        r.placeName = r.place;
    // The place's objects as scene loading reads them: up to the first missing Image entry; each named as
    // names.h names it.
    for (int n = 1; !r.place.isEmpty(); ++n) {
        // Both lists grow by one entry a round, so entry n - 1 belongs to object n. With Image1,
        // Image2 and Image4 present, the loop ends at 3 and object 4 gets no entry.
        const QString number = QString::number(n);
        const QString image = script.readIni(r.place, QStringLiteral("Image") + number);
        if (image.isEmpty())
            break;
        const QString name = named(QStringLiteral("Name") + number);
        r.objectNames.append(name.isEmpty() ? pictureName(image, n) : name);
        r.objectScripts.append(!script.readIni(r.place, QStringLiteral("Aktion") + number).isEmpty());
    }
}

QString objectNameOnScreen(Game& g, int n)
{
    refreshPlaceTexts(g);
    const QStringList& names = g.aids.reader.objectNames;
    return n >= 1 && n <= names.size() ? names[n - 1] : QStringLiteral("Objekt %1").arg(n);
}

QString placeNameOnScreen(Game& g)
{
    refreshPlaceTexts(g);
    return g.aids.reader.placeName;
}

bool objectDoesSomething(Game& g, int n)
{
    if (n < 1 || !usable(g.frmMain.skinimage(n)))
        return false;
    // While an item is held, an object without a script is a target too, so the list of targets
    // changes as items are taken and let go.
    if (g.frmMain.Itembenutzung)
        return true;
    refreshPlaceTexts(g);
    const QList<bool>& scripts = g.aids.reader.objectScripts;
    return n <= scripts.size() && scripts[n - 1];
}

bool slotIsFilled(const Game& g, int slot)
{
    return !g.state.inv.get(slot).isEmpty() && usable(g.frmMain.skinpicturebox(slot));
}

std::vector<Control*> activeObjects(Game& g)
{
    std::vector<Control*> objects;
    for (int n : g.frmMain.elementIndices(kSkinimage))
        if (objectDoesSomething(g, n))
            objects.push_back(g.frmMain.skinimage(n));
    return objects;
}

// The order matters to keyboard play: without a highlight, Tab begins at index 0 or at the first
// skinbutton in this list.
std::vector<Control*> playTargets(Game& g)
{
    std::vector<Control*> targets = activeObjects(g);
    for (int slot = g.state.inv.first; slot <= g.state.inv.last; ++slot)
        if (slotIsFilled(g, slot))
            targets.push_back(g.frmMain.skinpicturebox(slot));
    for (int n : g.frmMain.elementIndices(QStringLiteral("skinbutton")))
        if (n >= 1 && usable(g.frmMain.skinbutton(n)))
            targets.push_back(g.frmMain.skinbutton(n));
    return targets;
}
