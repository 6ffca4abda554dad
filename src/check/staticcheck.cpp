// Start-up, skins and places: what the skin builder, the achievement box and scene loading would refuse,
// found by letting them build on the headless backend, each entry once.
#include "check/staticcheck.h"

#include "app/startup.h"
#include "check/gamefiles.h"
#include "check/scripts.h"
#include "check/wholegame.h"
#include "data/conversions.h"
#include "data/errors.h"
#include "data/fields.h"
#include "data/gamepath.h"
#include "data/profile.h"
#include "game/game.h"
#include "scene/names.h"
#include "scene/scene.h"
#include "script/interpreter.h"
#include "skin/layout.h"
#include "skin/skinbuilder.h"
#include "toolkit/headless/headless_platform.h"
#include "toolkit/picture.h"

#include <QRegularExpression>
#include <memory>

namespace {

// A game on the headless backend over the folder, for building what start-up, skin switching and scene
// loading build. The platform comes first, so that it outlives the game's forms.
struct ScratchGame {
    ScratchGame(const CommandTable& commands, const QString& folder) : game(platform, commands, folder) {}
    HeadlessPlatform platform;
    Game game;
};

void reportBuildError(Findings& findings, const RuntimeError& e, const Location& fallback)
{
    const Location at = locationOf(e, fallback);
    findings.error(at, at.cause);
}

// ---- start-up and skins

QString skinFile(const QString& skin) { return QStringLiteral("\\skins\\") + skin + QStringLiteral(".fim"); }

// config.ini and the skin it names, then the window built as start-up builds it.
bool checkStartUp(const CommandTable& commands, const GameFiles& files, Findings& findings)
{
    const Location config{QStringLiteral("\\config.ini"), {}, {}, {}, {}};
    if (!files.exists(QStringLiteral("\\config.ini"))) {
        findings.error(config, QStringLiteral("Die Datei fehlt; das Spiel startet nicht."));
        return false;
    }
    const QString skin = readIni(files.path(QStringLiteral("\\config.ini")), QStringLiteral("Skin"), QStringLiteral("Skin"));
    const Location skinEntry{QStringLiteral("\\config.ini"), QStringLiteral("Skin"), QStringLiteral("Skin"), {}, {}};
    if (skin.isEmpty()) {
        findings.error(skinEntry, QStringLiteral("Der Name der Skin fehlt; das Spiel startet nicht."));
        return false;
    }
    if (!files.exists(skinFile(skin))) {
        findings.error(skinEntry, QStringLiteral("Die Skin-Datei ") + skinFile(skin) +
                                      QStringLiteral(" fehlt; das Spiel startet nicht."));
        return false;
    }
    ScratchGame scratch(commands, files.folder());
    try {
        buildWindow(scratch.game);
    } catch (const RuntimeError& e) {
        reportBuildError(findings, e, Location{skinFile(skin), {}, {}, {}, {}, {}});
        return false;
    }
    return true;
}

int slotCount(const Game& g)
{
    int count = 0;
    for (int n : g.frmMain.elementIndices(QStringLiteral("skinpicturebox")))
        count += n > 0 ? 1 : 0;
    return count;
}

// Every skin as a switch builds it, without recording its slots (that writes into the game folder).
void checkSkin(const CommandTable& commands, const GameFiles& files, Findings& findings, GameFacts& facts,
               const QString& skin)
{
    const Location file{skinFile(skin), {}, {}, {}, {}};
    ScratchGame scratch(commands, files.folder());
    Game& g = scratch.game;
    try {
        loadSkinFile(g, skinFile(skin), 0, true, false);
        applyBildEntry(g, skin);
        scaleLayout(g, 0);
    } catch (const RuntimeError& e) {
        reportBuildError(findings, e, file);
        return;
    }
    const int slotTotal = slotCount(g);
    if (slotTotal < 12) {
        facts.inventoryOrderMatters = true;
        findings.warning(Location{file.file, QStringLiteral("Objekte"), {}, {}, {}, {}},
                         QStringLiteral("Die Skin hat %1 statt 12 Inventarplätze; Items dahinter zeigt sie nicht, "
                                        "und ein Wechsel in sie verliert sie.")
                             .arg(slotTotal));
    }
    if (!g.frmMain.skinlabel(1))
        findings.warning(Location{file.file, QStringLiteral("Objekte"), QStringLiteral("Label1"), {}, {}, {}},
                         QStringLiteral("Ohne Label1 hat die Skin keine Statuszeile; kein Text des Spiels ist zu sehen."));
}

// ---- places

const QRegularExpression kNumberedKey(QStringLiteral("^(Image|Aktion|Name)(\\d+)$"),
                                      QRegularExpression::CaseInsensitiveOption);

// The sizes pictures are drawn for, in design pixels: the skin's place area (for place pictures) and its
// whole design (for objects); empty where the skin of config.ini does not tell them.
struct DrawnSizes {
    QSize area;
    QSize design;
};

DrawnSizes drawnSizes(const GameFiles& files)
{
    const QString skin = readIni(files.path(QStringLiteral("\\config.ini")), QStringLiteral("Skin"), QStringLiteral("Skin"));
    if (skin.isEmpty())
        return {};
    const QString skinFile = files.path(QStringLiteral("\\skins\\") + skin + QStringLiteral(".fim"));
    QString form = readIni(skinFile, QStringLiteral("Form"), QStringLiteral("Form"));
    QString bild = readIni(skinFile, QStringLiteral("Form"), QStringLiteral("Bild"));
    const auto number = [](QString& list, int field) {
        const QString text = getField(int16_t(field), list);
        return isNumber(text) ? roundToInteger(toNumber(text)) : 0;
    };
    return {QSize(number(bild, 4), number(bild, 3)), QSize(number(form, 3), number(form, 2))};
}

struct Place {
    const GameFiles& files;
    Findings& findings;
    QString id;
    int images = 0;            // Image1 .. Image<images>
    QList<int> clickable;      // objects the builder made enabled
    DrawnSizes drawn = {};
};

// A picture more than twice as wide or as high as what it is drawn for is made smaller at every first
// visit (time), is held whole while that happens (memory), and on a screen little larger than the design may
// be more than the place can hold: the game then leaves it out.
bool muchLarger(QSize picture, QSize drawnFor)
{
    return !drawnFor.isEmpty() && (picture.width() > 2 * drawnFor.width() || picture.height() > 2 * drawnFor.height());
}

QString pixelSize(QSize size) { return QStringLiteral("%1 × %2 Pixeln").arg(size.width()).arg(size.height()); }
QString designSize(QSize size) { return QStringLiteral("%1 × %2").arg(size.width()).arg(size.height()); }

Location at(const Place& p, const QString& entry = {}, std::optional<int> field = {})
{
    return inScript(p.id, entry, field);
}

// Object pictures much larger than the whole design: such an object is never seen whole.
void warnOfLargeObjectPictures(const Place& p, const QStringList& entries)
{
    for (qsizetype i = 0; i < entries.size(); ++i) {
        QString entry = entries[i];
        const QString picture = getField(9, entry);
        if (entry == QStringLiteral("Ungeladen") || picture.isEmpty() || picture == QStringLiteral("0"))
            continue;
        const QString name = QStringLiteral("\\data\\") + picture;
        const QString real = resolveGamePath(p.files.path(name));
        const std::optional<PictureFootprint> size = real.isEmpty() ? std::nullopt : pictureFootprint(real);
        if (!size || !muchLarger(size->own, p.drawn.design))
            continue;
        QString text = QStringLiteral("Das Bild %1 ist mit %2 viel größer als das Design der Skin (%3): Das Objekt ist nie "
                                      "ganz zu sehen, und das Bild kostet beim Laden Zeit und Speicher.")
                           .arg(name, pixelSize(size->own), designSize(p.drawn.design));
        const qint64 pixels = qint64(size->own.width()) * size->own.height();
        if (pixels > pictureBudgetFor(p.drawn.design).placePixels)
            text += QStringLiteral(" Auf einem Bildschirm so groß wie das Design lässt das Spiel es weg.");
        p.findings.warning(at(p, QStringLiteral("Image") + QString::number(i + 1), 9), text);
    }
}

// The builder makes the objects from the place's entries as scene loading has it make them, pictures and
// pointers from "\\data\\"; it leaves out each entry it cannot build and says why.
void buildObjects(Place& p, Game& g)
{
    for (int n : g.frmMain.elementIndices(QStringLiteral("skinimage")))
        if (n > 0)
            g.frmMain.unload(QStringLiteral("skinimage"), n);
    QStringList entries;
    for (int n = 1; n <= p.images; ++n)
        entries.append(p.files.scriptValue(p.id, QStringLiteral("Image") + QString::number(n)));
    QList<RuntimeError> leftOut;
    try {
        leftOut = buildPlaceObjects(g, entries, QStringLiteral("\\data\\"), QStringLiteral("\\data\\skript.txt"));
    } catch (const RuntimeError& e) {
        leftOut.append(e);
    }
    for (const RuntimeError& error : leftOut) {
        Location where = locationOf(error, at(p));
        where.section = p.id;
        p.findings.error(where, where.cause);
    }
    warnOfLargeObjectPictures(p, entries);
    for (int n : g.frmMain.elementIndices(QStringLiteral("skinimage")))
        if (n > 0 && g.frmMain.skinimage(n)->enabled())
            p.clickable.append(n);
}

void checkPicture(const Place& p)
{
    const QString name = QStringLiteral("\\data\\bilder\\") + p.id + QStringLiteral(".jpg");
    if (!isPlaceId(p.id)) {
        p.findings.error(at(p), QStringLiteral("Der Name ") + quoted(p.id) +
                                    QStringLiteral(" enthält „\\“, „/“ oder „..“; der Ort kann nie betreten werden."));
        return;
    }
    if (!p.files.exists(name)) {
        const QString why = QStringLiteral("Das Bild ") + name + QStringLiteral(" fehlt; der Ort kann nicht betreten werden.");
        if (p.id == u"01")
            p.findings.error(at(p), why + QStringLiteral(" Das Spiel zeigt nach dem Start keinen Ort."));
        else
            p.findings.warning(at(p), why);
        return;
    }
    const QString real = resolveGamePath(p.files.path(name));
    try {
        // Decoded at the place area's size at most, as the game shows it.
        loadPicture(real, ShownSize{1, p.drawn.area});
    } catch (const RuntimeError&) {
        p.findings.error(at(p), QStringLiteral("Das Bild ") + name + QStringLiteral(" ist kein lesbares Bild."));
        return;
    }
    const std::optional<PictureFootprint> size = pictureFootprint(real);
    if (size && muchLarger(size->own, p.drawn.area))
        p.findings.warning(at(p), QStringLiteral("Das Bild %1 ist mit %2 viel größer als die Bildfläche der Skin (%3): Es "
                                                 "wird bei jedem ersten Besuch des Ortes verkleinert und kostet dabei Zeit "
                                                 "und Speicher; in der Größe der Bildfläche lädt es schneller.")
                                      .arg(name, pixelSize(size->own), designSize(p.drawn.area)));
}

// Keys of a place section: numbered objects and actions, and the five entries a place has.
void checkKeys(const Place& p)
{
    for (const QString& key : p.files.script().keys(p.id)) {
        const QRegularExpressionMatch m = kNumberedKey.match(key);
        if (m.hasMatch()) {
            const int n = m.captured(2).toInt();
            const QString kind = m.captured(1).toLower();
            const bool image = kind == u"image";
            if (n > p.images && image && !p.files.scriptValue(p.id, key).isEmpty())
                p.findings.warning(at(p, key), QStringLiteral("Das Objekt steht hinter einer Lücke (Image%1 fehlt) und "
                                                              "erscheint nie.")
                                                   .arg(p.images + 1));
            if (kind == u"aktion" && (n < 1 || n > p.images))
                p.findings.warning(at(p, key), QStringLiteral("Zu diesem Skript gibt es kein Objekt Image%1; es läuft nie.").arg(n));
            if (kind == u"name" && (n < 1 || n > p.images))
                p.findings.warning(at(p, key), QStringLiteral("Zu diesem Namen gibt es kein Objekt Image%1.").arg(n));
            continue;
        }
        static const QStringList known{QStringLiteral("Onload"), QStringLiteral("Unload"),
                                       QStringLiteral("Hintergrundmusik"), QStringLiteral("Itemsuche"),
                                       QStringLiteral("Name")};
        if (!known.contains(key, Qt::CaseInsensitive))
            p.findings.warning(at(p, key), QStringLiteral("Einen Eintrag dieses Namens liest das Spiel nicht."));
    }
}

// A screen reader and the save chooser call things by their names; an object without one is called by its
// picture's file name, which seldom says what it is.
void checkNames(const Place& p)
{
    for (int n = 1; n <= p.images; ++n) {
        const QString image = QStringLiteral("Image") + QString::number(n);
        if (!trimBlanks(p.files.scriptValue(p.id, QStringLiteral("Name") + QString::number(n))).isEmpty())
            continue;
        p.findings.warning(at(p, image), QStringLiteral("Das Objekt hat keinen Namen (Name%1); wer ohne Bild spielt, hört "
                                                        "es „%2“ genannt.")
                                             .arg(n)
                                             .arg(pictureName(p.files.scriptValue(p.id, image), n)));
    }
}

void checkActions(const Place& p)
{
    for (int n : p.clickable) {
        const QString key = QStringLiteral("Aktion") + QString::number(n);
        if (p.files.scriptValue(p.id, key).isEmpty())
            p.findings.error(at(p, QStringLiteral("Image") + QString::number(n)),
                             QStringLiteral("Das Objekt hat kein Skript %1; ein Klick zeigt „Kein Skript vorhanden“.").arg(key),
                             missingScriptBox());
    }
}

// Unload rules: flag%image, the flag one of 800 to 900, the image one of the place's objects.
void checkUnloadRules(const Place& p, GameFacts& facts)
{
    const QString list = p.files.scriptValue(p.id, QStringLiteral("Unload"));
    if (list.isEmpty())
        return;
    for (int16_t k = 1;; ++k) {
        const QString rule = commandField(list, k, u';');
        const Location where = at(p, QStringLiteral("Unload"), k);
        if (rule.isEmpty()) {
            if (!commandField(list, int16_t(k + 1), u';').isEmpty())
                p.findings.warning(where, QStringLiteral("Die Regeln enden an der leeren Regel %1; die übrigen gelten nie.").arg(k));
            return;
        }
        const QString flag = commandField(rule, 1, u'%');
        const QString image = commandField(rule, 2, u'%');
        if (!isNumber(flag) || !isNumber(image)) {
            p.findings.error(where, QStringLiteral("Die Regel ") + quoted(rule) +
                                        QStringLiteral(" ist nicht Merker%Objekt aus zwei Zahlen; sie gilt nie."));
            continue;
        }
        const double f = toNumber(flag);
        const double n = toNumber(image);
        if (f < 800 || f > 900 || f != std::round(f))
            p.findings.error(where, QStringLiteral("Der Objekt-Merker ") + flag +
                                        QStringLiteral(" liegt nicht zwischen 800 und 900; die Regel gilt nie."));
        else if (!facts.imageFlagsInRules.contains(int(f)))
            facts.imageFlagsInRules.insert(int(f), where);
        if (n < 1 || n > p.images || n != std::round(n))
            p.findings.error(where, QStringLiteral("Das Objekt ") + image +
                                        QStringLiteral(" gibt es an diesem Ort nicht; die Regel gilt nie."));
    }
}

void checkMusic(const Place& p)
{
    const QString music = p.files.scriptValue(p.id, QStringLiteral("Hintergrundmusik"));
    const QString name = QStringLiteral("\\data\\Hintergrundmusik\\") + music;
    if (!music.isEmpty() && !p.files.exists(name))
        p.findings.error(at(p, QStringLiteral("Hintergrundmusik")),
                         QStringLiteral("Die Datei ") + name + QStringLiteral(" fehlt; an diesem Ort ist es still."));
}

void checkPlaceScripts(const Place& p, ScriptChecks& scripts)
{
    const QString node = QStringLiteral("p:") + p.id.toCaseFolded();
    scripts.facts.links[node]; // a place that loads nothing is a node all the same
    auto check = [&](const QString& key, bool itemsuche) {
        if (p.files.scriptValue(p.id, key).isEmpty())
            return;
        scripts.checkEntry(ScriptSite{at(p, key), p.id, itemsuche, node}, p.id, key);
    };
    check(QStringLiteral("Onload"), false);
    for (int n = 1; n <= p.images; ++n)
        check(QStringLiteral("Aktion") + QString::number(n), false);
    check(QStringLiteral("Itemsuche"), true);
}

void checkPlace(const GameFiles& files, Findings& findings, ScriptChecks& scripts, Game& builder, const QString& id,
                const DrawnSizes& drawn)
{
    Place p{files, findings, id, files.imageCount(id), {}, drawn};
    checkPicture(p);
    if (!files.script().hasSection(id))
        return; // a place known by its picture only: no objects, no scripts
    buildObjects(p, builder);
    checkKeys(p);
    checkNames(p);
    checkActions(p);
    checkUnloadRules(p, scripts.facts);
    checkMusic(p);
    checkPlaceScripts(p, scripts);
}

// The scripts that belong to no place: the start script, the special scripts, the item scripts.
void checkSectionScripts(const GameFiles& files, ScriptChecks& scripts)
{
    const QString start = QStringLiteral("Start");
    if (!files.scriptValue(start, start).isEmpty())
        scripts.checkEntry(ScriptSite{inScript(start, start), {}, false, QStringLiteral("*")}, start, start);
    const QString special = QStringLiteral("Sonderaktionen");
    for (const QString& name : files.script().keys(special)) {
        const ScriptSite site{inScript(special, name), {}, false, QStringLiteral("s:") + name.toCaseFolded()};
        scripts.facts.links[site.node];
        if (files.scriptValue(special, name).isEmpty())
            scripts.findings.error(site.at, QStringLiteral("Die Sonderaktion ist leer; „extr“ zeigt „Kein Skript vorhanden“."),
                                   missingScriptBox());
        else
            scripts.checkEntry(site, special, name);
    }
    const QString items = QStringLiteral("Items");
    for (const QString& name : files.script().keys(items)) {
        if (!files.scriptValue(items, name).isEmpty())
            scripts.checkEntry(ScriptSite{inScript(items, name), {}, false, QStringLiteral("*")}, items, name);
    }
}

// Links out of the game: what the game reads there, an author may not be shipping with it, and the game
// writes nothing through them (a save into a linked saves folder is refused).
void checkLinks(const GameFiles& files, Findings& findings)
{
    for (const LinkOut& link : files.linksLeavingTheGame()) {
        const Location at{link.name, {}, {}, std::nullopt, {}};
        if (link.folder)
            findings.warning(at, QStringLiteral("Der Ordner führt über eine symbolische Verknüpfung aus dem Spielordner "
                                                "hinaus nach %1. Was das Spiel darin liest, liest es dort; hinein "
                                                "schreibt es nichts.").arg(link.target));
        else
            findings.warning(at, QStringLiteral("Die Datei führt über eine symbolische Verknüpfung aus dem Spielordner "
                                                "hinaus nach %1. Das Spiel liest sie dort, schreibt sie aber nicht.")
                                     .arg(link.target));
    }
}

} // namespace

StaticResult checkStatically(const CommandTable& commands, const GameFiles& files, Findings& findings)
{
    StaticResult result;
    result.startsUp = checkStartUp(commands, files, findings);
    for (const QString& skin : files.skins())
        checkSkin(commands, files, findings, result.facts, skin);
    if (!files.exists(QStringLiteral("\\data\\skript.txt")))
        findings.error(inScript({}), QStringLiteral("Die Datei fehlt; das Spiel hat keine Orte und keine Skripte."));
    ScriptChecks scripts(commands, files, findings, result.facts);
    checkSectionScripts(files, scripts);
    ScratchGame builder(commands, files.folder()); // builds the objects of every place in turn
    const DrawnSizes drawn = drawnSizes(files);
    for (const QString& id : files.places())
        checkPlace(files, findings, scripts, builder.game, id, drawn);
    if (!files.isPlace(QStringLiteral("01")))
        findings.error(inScript(QStringLiteral("01")), QStringLiteral("Den ersten Ort „01“ gibt es nicht; nach dem Start ist "
                                                                     "kein Ort zu sehen."));
    checkWholeGame(files, findings, result.facts);
    checkLinks(files, findings);
    return result;
}
