// The checks that need the whole game at once: items and their quotes, achievements, save slots, and the
// warnings about what the scripts set but never test, test but never set, or never reach.
#include "check/wholegame.h"

#include "check/gamefiles.h"
#include "data/conversions.h"
#include "data/errors.h"
#include "data/fields.h"
#include "data/gamepath.h"
#include "data/profile.h"
#include "data/gamestate.h"
#include "scene/scene.h"
#include "toolkit/picture.h"

#include <QMap>
#include <QSet>

namespace {

// Both paths are game paths with backslashes. Findings show them in this form, while readIni needs
// the real path that files.path makes of them.
const QString kQuotes = QStringLiteral("\\data\\objekte\\quotes.ini");
const QString kAchievements = QStringLiteral("\\data\\achievements\\verweise.dat");

// Builds the location of a finding outside the script file, for which inScript is used instead.
// What the caller leaves out stays empty, and so do the last two members.
Location in(const QString& file, const QString& section = {}, const QString& entry = {}, std::optional<int> field = {})
{
    return Location{file, section, entry, field, {}, {}};
}

// ---- items

bool hasItemScript(const GameFiles& files, const QString& item)
{
    // An entry that reads as empty counts like a missing one: a key with nothing after the "="
    // gives the item no script.
    return !files.scriptValue(QStringLiteral("Items"), item).isEmpty();
}

// Quote keys, item script keys and picture names match an item's name without regard to case, as the
// profile reader and the game paths match them.
bool given(const GameFacts& facts, const QString& name)
{
    // Walks the keys one by one because contains() compares exactly: with "Lampe" given, a look-up
    // of "lampe" would fail although the quote or picture of that spelling does belong to the
    // item.
    for (auto it = facts.itemsGiven.begin(); it != facts.itemsGiven.end(); ++it)
        if (it.key().compare(name, Qt::CaseInsensitive) == 0)
            return true;
    return false;
}

// Compares in both directions. Items that the scripts give are looked up among the quotes; then
// quotes, pictures, item tests and item scripts are looked up among the items given. The facts
// must therefore be complete before the call, or items would be reported whose "inv+" had not been
// read yet.
void checkItems(const GameFiles& files, Findings& findings, const GameFacts& facts)
{
    const QString section = QStringLiteral("Sätze");
    const QString quotes = files.path(kQuotes);
    for (auto it = facts.itemsGiven.begin(); it != facts.itemsGiven.end(); ++it) {
        // An item with a script of its own is never held, so it never needs a remark.
        if (hasItemScript(files, it.key()) || !readIni(quotes, section, it.key()).isEmpty())
            continue;
        // The location names an entry that is absent or empty: it is the place where the missing
        // quote belongs.
        findings.warning(in(kQuotes, section, it.key()),
                         QStringLiteral("Das Item hat keinen Satz; der Spieler liest „Es Funktioniert!“ und „Das wird "
                                        "nicht Funktionieren...“."));
    }
    // The key "Leer" is exempt in any spelling, so its quote brings no warning although no "inv+"
    // gives an item of that name.
    for (const QString& key : files.layout(kQuotes).keys(section)) {
        if (key.compare(QStringLiteral("Leer"), Qt::CaseInsensitive) != 0 && !given(facts, key))
            findings.warning(in(kQuotes, section, key), QStringLiteral("Kein „inv+“ gibt dieses Item; der Satz erscheint nie."));
    }
    for (const QString& picture : files.itemPictures()) {
        if (!given(facts, picture))
            findings.warning(in(QStringLiteral("\\data\\objekte\\") + picture + QStringLiteral(".jpg")),
                             QStringLiteral("Kein „inv+“ gibt das Item ") + quoted(picture) + QStringLiteral("."));
    }
    for (auto it = facts.itemsTested.begin(); it != facts.itemsTested.end(); ++it) {
        // Compares exactly, unlike given(): a test for "lampe" is reported even when the scripts
        // give "Lampe".
        if (!facts.itemsGiven.contains(it.key()))
            findings.warning(it.value(), QStringLiteral("Das Item ") + quoted(it.key()) +
                                             QStringLiteral(" gibt kein „inv+“; der Spieler hat es nie."));
    }
    for (const QString& key : files.script().keys(QStringLiteral("Items"))) {
        if (!given(facts, key))
            findings.warning(inScript(QStringLiteral("Items"), key),
                             QStringLiteral("Kein „inv+“ gibt dieses Item; sein Skript läuft nie."));
    }
}

// ---- achievements

void checkAchievementIcon(const GameFiles& files, Findings& findings, const QString& id, const QString& icon)
{
    // With an empty icon field this is just the folder's name, which is why the emptiness is
    // tested before the existence. The message then shows the folder.
    const QString name = QStringLiteral("\\data\\achievements\\") + icon;
    // Field 1 of the entry holds the icon's file name, field 4 the flag number; the locations
    // point at the same fields that getField reads.
    const Location where = in(kAchievements, QStringLiteral("Achievements"), id, 1);
    if (icon.isEmpty() || !files.exists(name)) {
        findings.error(where, QStringLiteral("Das Bild ") + name + QStringLiteral(" fehlt; die Achievement-Box zeigt kein Bild."));
        return;
    }
    // A file that exists may still be no picture, so it is loaded once for the exception alone;
    // the picture itself is dropped.
    try {
        loadPicture(resolveGamePath(files.path(name)));
    } catch (const RuntimeError&) {
        findings.error(where, QStringLiteral("Das Bild ") + name + QStringLiteral(" ist kein lesbares Bild."));
    }
}

// Checks each entry's picture, flag number and granting, and records the valid flag numbers by
// achievement in the facts. The map byFlag is the reverse view: it finds flags used twice and,
// after the loop, flags that are tested without an achievement to set them.
void checkAchievements(const GameFiles& files, Findings& findings, GameFacts& facts)
{
    QMap<int, QString> byFlag;
    for (const QString& id : files.achievements()) {
        QString entry = files.achievementEntry(id);
        checkAchievementIcon(files, findings, id, getField(1, entry));
        const QString flag = getField(4, entry);
        const Location where = in(kAchievements, QStringLiteral("Achievements"), id, 4);
        // 0 lies outside 1 to 1000, so text that toInteger refuses ("abc", an empty field, "40000"
        // as too large) ends in the same error as a number out of range. "True" converts to -1 and
        // is reported there too.
        int16_t number = 0;
        try {
            number = toInteger(flag);
        } catch (const RuntimeError&) {
        }
        if (!decltype(GameState::aflag)::inRange(number)) {
            findings.error(where, QStringLiteral("Die Merkernummer ") + quoted(flag) +
                                      QStringLiteral(" ist keine Zahl von 1 bis 1000; das Achievement setzt keinen Merker."));
            // Leaves out the rest for this entry: its number enters neither the facts nor byFlag,
            // and the check for a granting "achi" is skipped as well.
            continue;
        }
        facts.achievementFlags.insert(id, number);
        // The first achievement keeps the number. If three share flag 7, the second and the third
        // are each reported against the first.
        if (byFlag.contains(number))
            findings.warning(where, QStringLiteral("Das Achievement %1 hat denselben Merker %2; wer eines bekommt, hat "
                                                   "für „wenn|aflag“ beide.")
                                        .arg(quoted(byFlag[number]))
                                        .arg(number));
        else
            byFlag.insert(number, id);
        // The granted ids are looked up in folded case, so the facts must hold them folded too; an
        // unfolded "Held" there would not be found.
        if (!facts.achievementsGranted.contains(id.toCaseFolded()))
            findings.warning(in(kAchievements, QStringLiteral("Achievements"), id),
                             QStringLiteral("Kein „achi“ vergibt dieses Achievement."));
    }
    // Has to wait until byFlag is filled from the whole list. A flag whose achievement was refused
    // above for its number counts as unset here.
    for (auto it = facts.achievementFlagsTested.begin(); it != facts.achievementFlagsTested.end(); ++it) {
        if (!byFlag.contains(it.key()))
            findings.warning(it.value(), QStringLiteral("Kein Achievement setzt den Merker %1; die Bedingung fällt immer "
                                                        "gleich aus.")
                                             .arg(it.key()));
    }
}

// ---- save slots

void checkSaveSlots(const GameFiles& files, Findings& findings)
{
    // Slot 3 is "\data\Spielstände\Save3.ini". A slot without a file has simply not been used and
    // brings no finding.
    for (int slot = 1; slot <= 8; ++slot) {
        const QString name = QStringLiteral("\\data\\Spielstände\\Save%1.ini").arg(slot);
        if (!files.exists(name))
            continue;
        const QString file = files.path(name);
        const QString place = readIni(file, QStringLiteral("Bild"), QStringLiteral("Aktuell"));
        // A save without a place entry passes. The id's form is tested first, so text that is no
        // place id is reported without being looked up as a picture name.
        if (!place.isEmpty() &&
            (!isPlaceId(place) || !files.exists(QStringLiteral("\\data\\bilder\\") + place + QStringLiteral(".jpg"))))
            findings.error(in(name, QStringLiteral("Bild"), QStringLiteral("Aktuell")),
                           QStringLiteral("Der gespeicherte Ort ") + quoted(place) +
                               QStringLiteral(" hat kein Bild; beim Laden sieht der Spieler „Bild ") + place +
                               QStringLiteral(" nicht gefunden.“"));
        // The save holds the skin's name without folder or extension: "Blau" stands for
        // "\skins\Blau.fim". An empty entry passes.
        const QString skin = readIni(file, QStringLiteral("Bild"), QStringLiteral("Skin"));
        if (!skin.isEmpty() && !files.exists(QStringLiteral("\\skins\\") + skin + QStringLiteral(".fim")))
            findings.error(in(name, QStringLiteral("Bild"), QStringLiteral("Skin")),
                           QStringLiteral("Die gespeicherte Skin ") + quoted(skin) +
                               QStringLiteral(" gibt es nicht; der Spielstand lässt sich nicht laden."));
    }
}

// ---- what the scripts set and test

void checkFlagUse(Findings& findings, const GameFacts& facts)
{
    // Only the direction from test to set is checked here; a flag that is set but not tested
    // brings no warning from this function.
    for (auto it = facts.flagsTested.begin(); it != facts.flagsTested.end(); ++it) {
        if (!facts.flagsSet.contains(it.key()))
            findings.warning(it.value(), QStringLiteral("Der Merker %1 wird geprüft, aber nirgends gesetzt; die Bedingung "
                                                        "fällt immer gleich aus.")
                                             .arg(it.key()));
    }
    for (auto it = facts.countersTested.begin(); it != facts.countersTested.end(); ++it) {
        // value() gives a default CounterUse for a counter without an entry and adds nothing to
        // the facts. One kind of change, raising, lowering or setting, is enough to silence the
        // warning.
        const CounterUse use = facts.counters.value(it.key());
        if (!use.raised && !use.lowered && !use.set)
            findings.warning(it.value(), QStringLiteral("Der Zähler %1 wird geprüft, aber nirgends geändert; er bleibt 0.")
                                             .arg(it.key()));
    }
    for (auto it = facts.imageFlagsInRules.begin(); it != facts.imageFlagsInRules.end(); ++it) {
        if (!facts.imageFlagsSet.contains(it.key()))
            findings.warning(it.value(), QStringLiteral("Kein „unlo“ setzt den Objekt-Merker %1; die Regel gilt nie.")
                                             .arg(it.key()));
    }
}

// The places and special scripts that the start reaches through "lade" and "extr".
QSet<QString> reachedFromStart(const GameFacts& facts)
{
    // Places are nodes named "p:" and the id. The search has two seeds, place 01 and the node "*",
    // so whatever "*" links to counts as reached from the outset.
    QSet<QString> seen{QStringLiteral("p:01"), QStringLiteral("*")};
    QList<QString> queue(seen.begin(), seen.end());
    while (!queue.isEmpty()) {
        const QString node = queue.takeFirst();
        for (const QString& next : facts.links.value(node)) {
            // A node is marked when it is queued, not when it is taken out, so it enters the queue
            // once. Places that lead back to each other, 01 to 02 and 02 to 01, therefore end the
            // search instead of running it forever.
            if (!seen.contains(next)) {
                seen.insert(next);
                queue.append(next);
            }
        }
    }
    return seen;
}

void checkReach(const GameFiles& files, Findings& findings, const GameFacts& facts)
{
    const QSet<QString> reached = reachedFromStart(facts);
    for (const QString& id : files.places()) {
        // The name must be built just as the links hold it: id "2A" is looked up as "p:2a". The
        // warning points at the place's script section, or at its picture when it has none.
        if (!reached.contains(QStringLiteral("p:") + id.toCaseFolded()))
            findings.warning(files.script().hasSection(id) ? inScript(id)
                                                           : in(QStringLiteral("\\data\\bilder\\") + id + QStringLiteral(".jpg")),
                             QStringLiteral("Kein „lade“ führt vom Start zu diesem Ort."));
    }
    const QString special = QStringLiteral("Sonderaktionen");
    for (const QString& name : files.script().keys(special)) {
        // Membership in specialsCalled is what counts, not the reached set: this check does not
        // ask whether the start leads to the call.
        if (!facts.specialsCalled.contains(name.toCaseFolded()))
            findings.warning(inScript(special, name), QStringLiteral("Kein „extr“ ruft diese Sonderaktion auf."));
    }
}

} // namespace

// Expects the facts of all scripts to be gathered already. The checks do not build on one another:
// the flag numbers that checkAchievements adds are not read by the later ones, so their order
// decides only the order of the findings.
void checkWholeGame(const GameFiles& files, Findings& findings, GameFacts& facts)
{
    checkItems(files, findings, facts);
    checkAchievements(files, findings, facts);
    checkSaveSlots(files, findings);
    checkFlagUse(findings, facts);
    checkReach(files, findings, facts);
    // One "ende" anywhere in the scripts is enough. The location has no section, since the warning
    // concerns the script as a whole.
    if (!facts.endPresent)
        findings.warning(inScript({}), QStringLiteral("Kein Skript enthält „ende“: das Spiel hat kein Ende."));
}
