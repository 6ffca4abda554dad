// What checking each word means: one check for each row of the command table, judging the fields as
// parseCommand read them, converting them as the command converts them and asking the game's own rules
// (place ids, interval lists, times, files by game path). Fields are named in messages as their row's
// specs name them.
#include "language/checks.h"

#include "check/gamefiles.h"
#include "check/scripts.h"
#include "data/conversions.h"
#include "data/errors.h"
#include "scene/scene.h"
#include "script/conditions.h"
#include "script/interpreter.h"
#include "script/media.h"

namespace {

using C = CommandCheck;

// The word for "no script" in the follow-up of "item" and, where the condition's kind allows it,
// in the no branch of "wenn". It is compared exactly, so "Nix" is checked as a script. "plvi" has
// its own word for this, "kein".
const QString kNix = QStringLiteral("nix");

// Key for names that are to match whatever their case: achievement ids, special names and link
// targets. "KerzeAn" and "kerzean" become one entry. Item and skin names go into the facts as
// written, without this folding.
QString folded(const QString& name) { return name.toCaseFolded(); }

bool fileMissing(const C& c, const QString& name) { return !c.files().exists(name); }

// "Feld 3 muss True oder False sein, nicht „x“": the field by its number in the command.
bool isTruthValue(const C& c, int i, const QString& after, const QString& playerSees = {})
{
    // The conversion itself is the test: runVideo converts its field with the same toBool, so
    // check and command accept the same spellings. The result tells the caller whether the command
    // gets past this field at all; checkVideo stops on false, checkItem goes on.
    try {
        toBool(c.value(i));
        return true;
    } catch (const RuntimeError&) {
        c.errorIn(i, QStringLiteral("Feld %1 muss True oder False sein, nicht ").arg(c.command.row->fieldNumber(i)) +
                    quoted(c.value(i)) + after,
                playerSees);
        return false;
    }
}

// The extension is tested first because the file test appends ".jpg" itself: "Schlüssel.jpg" would
// be looked up as "Schlüssel.jpg.jpg" and reported as a missing picture, which hides the real
// mistake. One name gives at most one of the two errors.
void checkItemName(const C& c, int i)
{
    const QString item = c.value(i);
    if (item.endsWith(QStringLiteral(".jpg"), Qt::CaseInsensitive))
        c.errorIn(i, QStringLiteral("Items werden ohne „.jpg“ genannt: ") + quoted(item) + QStringLiteral("."));
    else if (fileMissing(c, QStringLiteral("\\data\\objekte\\") + item + QStringLiteral(".jpg")))
        c.errorIn(i, QStringLiteral("Das Item ") + quoted(item) + QStringLiteral(" hat kein Bild \\data\\objekte\\") + item +
                QStringLiteral(".jpg; sein Inventarplatz bleibt leer."));
}

// A script nested in the field, named as its spec names it: "das Folgeskript", "der Ja-Zweig".
void nestedField(const C& c, int i) { c.nested(c.value(i), c.spec(i).called(false), c.command.fields[size_t(i)].at); }

// Does the place's Unload list hold the rule flag%image?
bool hasRule(const GameFiles& files, const QString& place, int flag, int image)
{
    const QString list = files.scriptValue(place, QStringLiteral("Unload"));
    // Rules are separated by ";" and counted from 1. The first empty rule ends the search, which
    // covers both the end of the list and an empty list, so a rule behind ";;" is not found.
    for (int16_t k = 1;; ++k) {
        const QString rule = commandField(list, k, u';');
        if (rule.isEmpty())
            return false;
        const QString f = commandField(rule, 1, u'%');
        const QString n = commandField(rule, 2, u'%');
        // Both parts must be numbers before they are converted, so a malformed rule just fails to
        // match and the search goes on. The flag stands before the image here, the reverse of the
        // order in "unlo".
        if (isNumber(f) && isNumber(n) && toNumber(f) == flag && toNumber(n) == image)
            return true;
    }
}

// The sign or operator of a flag or counter condition; false (and an error) when there is none.
bool hasConditionSign(const C& c, const ConditionKind& kind, const QString& condition)
{
    const QString allowed = QString::fromUtf16(kind.signs.data(), qsizetype(kind.signs.size()));
    // A null sign means the condition has none; it is ruled out before the search in the allowed
    // signs.
    const QChar sign = conditionSign(condition);
    if (!sign.isNull() && allowed.contains(sign))
        return true;
    // The first five characters are the condition's word, as "bflag" in "bflag+". first(5) needs a
    // condition at least that long, so call this only with one that findConditionKind has matched.
    c.errorIn(0, QStringLiteral("Nach ") + quoted(condition.first(5)) + QStringLiteral(" muss eines von ") + quoted(allowed) +
            QStringLiteral(" stehen; so läuft keiner der beiden Zweige."));
    return false;
}

// Where %-part n (from 1) of a list begins.
qsizetype partStart(const QString& list, int n)
{
    // Returns an offset into the list, to be added to the field's own position. In
    // "2%mesgEins%5%mesgZwei" part 1 begins at 0, part 2 at 2, part 3 at 11 and part 4 at 13.
    qsizetype at = 0;
    for (int k = 1; k < n; ++k) {
        const qsizetype next = list.indexOf(u'%', at);
        // The list has fewer than n parts: its end is the nearest position there is.
        if (next < 0)
            return list.size();
        at = next + 1;
    }
    return at;
}

// Built from conditionKinds(), so the error for an unknown condition lists a new kind without a
// change here.
QString conditionKindList()
{
    QStringList names;
    for (const ConditionKind& kind : conditionKinds())
        names.append(kind.title());
    return names.join(QStringLiteral(", "));
}

// The operand as the condition's kind names it.
void checkOperand(const C& c, const ConditionKind& kind, const QString& condition, const QString& operand)
{
    // Besides judging the operand, this records in the shared facts what the scripts test. The 1
    // handed to index is the operand's field, where an error is shown. A number that index refuses
    // is not recorded.
    GameFacts& facts = c.facts();
    switch (kind.operand.kind) {
    case FieldKind::Flag:
        if (const std::optional<int> flag = c.index(operand, kind.operand, 1))
            c.note(facts.flagsTested, *flag);
        return;
    case FieldKind::AchievementFlag:
        if (const std::optional<int> flag = c.index(operand, kind.operand, 1))
            c.note(facts.achievementFlagsTested, *flag);
        return;
    case FieldKind::Counter: {
        // The value to compare with is part of the condition, after the five characters of the
        // word and the one of the sign, hence position 6. Value and counter number are both read
        // before either is tested, so two mistakes give two errors.
        const std::optional<int> value = c.number(condition.mid(6), QStringLiteral("Der Vergleichswert"), 0);
        const std::optional<int> counter = c.index(operand, kind.operand, 1);
        if (value && counter) {
            CounterUse& use = facts.counters[*counter];
            use.tested = true;
            // The range grows over all tests of this counter: after comparisons with 3 and with 7,
            // lowest is at most 3 and highest at least 7.
            use.lowest = std::min(use.lowest, *value);
            use.highest = std::max(use.highest, *value);
            c.note(facts.countersTested, *counter);
        }
        return;
    }
    case FieldKind::ItemName:
        // Only the first place that tests the item is kept; a plain insert would replace it with
        // the latest one.
        if (!facts.itemsTested.contains(operand))
            facts.itemsTested.insert(operand, c.at());
        return;
    default:
        return;
    }
}

} // namespace

// The id counts as granted even when its entry is missing, since it is recorded before the lookup.
void checkAchievement(const C& c)
{
    const QString id = c.value(0);
    c.facts().achievementsGranted.insert(folded(id));
    if (c.files().achievementEntry(id).isEmpty())
        c.errorIn(0, c.spec(0).called(true) + u' ' + quoted(id) +
                QStringLiteral(" steht nicht in \\data\\achievements\\verweise.dat; der Spieler bekommt nichts."));
}

void checkEnd(const C& c)
{
    GameFacts& facts = c.facts();
    // endPresent must be set after this test. Set before it, the place of the first "ende" would
    // not be stored; without the test, each further "ende" would overwrite it.
    if (!facts.endPresent)
        facts.firstEnd = c.at();
    facts.endPresent = true;
}

void checkTextColour(const C& c)
{
    // The field holds bare hex digits, and the prefix turns them into the form toColour reads:
    // "0000FF" becomes "&H0000FF". The last argument of errorIn is the text the player gets to
    // see.
    try {
        toColour(QStringLiteral("&H") + c.value(0));
    } catch (const RuntimeError&) {
        c.errorIn(0, c.spec(0).called(true) + u' ' + quoted(c.value(0)) +
                    QStringLiteral(" ist keine Hex-Zahl (Blau, Grün, Rot: 0000FF ist Rot)."),
                invalidCommandBox(c.text()));
    }
}

void checkLoadPlace(const C& c)
{
    const QString id = c.value(0);
    // The link is recorded before the place is judged, so it is there even for a place without a
    // picture. The prefix "p:" keeps places apart from special scripts, which use "s:", when both
    // have the same name.
    c.link(QStringLiteral("p:") + folded(id));
    // The id is judged first; the file is looked up only for a valid one. Both failures share one
    // message because the player sees the same box.
    if (!isPlaceId(id) || fileMissing(c, QStringLiteral("\\data\\bilder\\") + id + QStringLiteral(".jpg")))
        c.errorIn(0, c.spec(0).called(true) + u' ' + quoted(id) + QStringLiteral(" hat kein Bild \\data\\bilder\\") + id +
                    QStringLiteral(".jpg; der Spieler sieht „Bild ") + id + QStringLiteral(" nicht gefunden.“"),
                QStringLiteral("Bild ") + id + QStringLiteral(" nicht gefunden."));
}

// "intr%2%mesgEins%5%mesgZwei": the steps after the first time, each a script or a new time.
void checkInterval(const C& c)
{
    const QString list = c.value(0);
    if (!isIntervalList(list)) {
        c.errorIn(0, QStringLiteral("Die Zeiten der ") + c.spec(0).title() +
                    QStringLiteral(" müssen Sekundenzahlen ab 0 sein."),
                invalidCommandBox(c.text()));
        // With unusable times the command is refused as a whole, so its steps are not checked.
        return;
    }
    // Part 1 is the first waiting time, so steps begin at part 2 and are numbered n - 1 in
    // messages. In "2%mesgEins%5%mesgZwei", "mesgEins" is step 1, the 5 is a new time and is
    // passed over, and "mesgZwei" is step 3.
    for (int16_t n = 2;; ++n) {
        const QString step = commandField(list, n, u'%');
        if (step.isEmpty()) {
            // An empty part is either the end of the list or a gap. A look at the part behind it
            // tells them apart: "2%mesgEins%%mesgZwei" stops at step 2 and leaves "mesgZwei" out.
            if (!commandField(list, int16_t(n + 1), u'%').isEmpty())
                c.warning(QStringLiteral("Die Liste endet am leeren Schritt %1; die Schritte danach laufen nie.")
                              .arg(n - 1));
            return;
        }
        if (!isNumber(step))
            c.nested(step, QStringLiteral("Intervallschritt %1").arg(n - 1), c.command.fields[0].at + partStart(list, n));
    }
}

// The command has no field, so there is nothing to judge; its table row still names a check.
void checkStopInterval(const C&) {}

void checkWait(const C& c)
{
    if (!commandTimeMs(c.value(0)))
        c.errorIn(0, c.spec(0).called(true) + u' ' + quoted(c.value(0)) + QStringLiteral(" ist keine Sekundenzahl ab 0."),
                invalidCommandBox(c.text()));
}

void checkSound(const C& c)
{
    const QString name = QStringLiteral("\\data\\sound\\") + c.value(0) + QStringLiteral(".wav");
    if (fileMissing(c, name))
        c.errorIn(0, QStringLiteral("Die Datei ") + name + QStringLiteral(" fehlt; es ist nichts zu hören."));
}

// plvi#name#resume#after-video script
void checkVideo(const C& c)
{
    const QString name = QStringLiteral("\\data\\video\\") + c.value(0) + QStringLiteral(".avi");
    // A missing file does not end the check: the other fields are still judged, so one pass shows
    // all their errors.
    if (fileMissing(c, name))
        c.errorIn(0, QStringLiteral("Die Datei ") + name + QStringLiteral(" fehlt; das Video endet sofort."));
    // runVideo refuses the command when this field is no truth value, so the script behind it
    // would not run and is not checked.
    if (!isTruthValue(c, 1, QStringLiteral("; das Video läuft nicht."), invalidCommandBox(c.text())))
        return;
    // More fields stand in the command than its row has when the script itself contains "#". The
    // script is then cut at that sign.
    if (c.command.standing > c.command.row->fieldNumber(2))
        c.errorIn(2, c.spec(2).called(true) + QStringLiteral(" enthält „#“ und wird dort abgeschnitten."));
    if (c.value(2) != u"kein")
        nestedField(c, 2);
}

void checkSkin(const C& c)
{
    const QString name = QStringLiteral("\\skins\\") + c.value(0) + QStringLiteral(".fim");
    // Recorded as written, not folded, and before the file test, so a missing skin is in the set
    // too.
    c.facts().skinsNamed.insert(c.value(0));
    if (fileMissing(c, name))
        c.errorIn(0, QStringLiteral("Die Skin-Datei ") + name + QStringLiteral(" fehlt; der Wechsel bricht mit einer "
                                                                        "Fehlermeldung ab."),
                QStringLiteral("Die Skin-Datei ") + name + QStringLiteral(" wurde nicht gefunden."));
}

void checkTake(const C& c)
{
    const QString item = c.value(0);
    // The first place that gives the item is kept. The key is the name as written, as in
    // itemsTested, so spellings that differ in case are separate items in both.
    if (!c.facts().itemsGiven.contains(item))
        c.facts().itemsGiven.insert(item, c.at());
    checkItemName(c, 0);
}

void checkGiveAway(const C&) {}

// Any text can be shown, so no value is wrong here.
void checkMessage(const C&) {}

void checkFlag(const C& c)
{
    const std::optional<int> flag = c.index(0);
    const QString value = c.value(1);
    // Warns of "true" or "TRUE", which look like setting but clear the flag. "False" and other
    // words clear it too, without a warning.
    if (value != u"True" && value.compare(QStringLiteral("True"), Qt::CaseInsensitive) == 0)
        c.warningIn(1, QStringLiteral("Nur „True“ setzt den Merker; ") + quoted(value) + QStringLiteral(" löscht ihn."));
    // Only a command that really sets a valid flag is noted; one that clears it leaves flagsSet as
    // it is.
    if (flag && value == u"True")
        c.note(c.facts().flagsSet, *flag);
}

void checkCounter(const C& c)
{
    const std::optional<int> counter = c.index(0);
    const QString value = c.value(1);
    // Collected apart from the facts, so that the value is judged even when the counter number is
    // invalid and there is no counter to record it for.
    CounterUse use;
    if (isNumber(value)) {
        use.set = true;
        // The text is a number but may lie outside the range of a counter; roundToInteger throws
        // then. The counter still counts as set.
        try {
            roundToInteger(toNumber(value));
        } catch (const RuntimeError&) {
            c.errorIn(1, c.spec(1).called(true) + u' ' + quoted(value) + QStringLiteral(" passt nicht in einen Zähler."));
        }
    } else if (value == u"+") {
        use.raised = true;
    } else if (value == u"-") {
        use.lowered = true;
    } else {
        c.warningIn(1, QStringLiteral("Feld %1 ist weder eine Zahl noch „+“ oder „-“; der Befehl ändert nichts.")
                      .arg(c.command.row->fieldNumber(1)));
    }
    if (counter) {
        // The uses are merged with |=, so commands add to each other: "cflg%7%+" in one script and
        // "cflg%7%0" in another leave counter 7 both raised and set.
        CounterUse& known = c.facts().counters[*counter];
        known.raised |= use.raised;
        known.lowered |= use.lowered;
        known.set |= use.set;
    }
}

// item<n>%name%flag%use up%follow-up, in a place's Itemsuche.
void checkItem(const C& c)
{
    if (!c.site.itemsuche) {
        c.warning(QStringLiteral("„item“ wirkt nur in der Itemsuche eines Ortes; hier tut der Befehl nichts."));
        return;
    }
    const std::optional<int> object = c.number(0);
    // Objects can be judged only where the place is known. With a count of 3, objects 1 to 3 exist
    // and 0 and 4 are errors. An object whose entry, such as "Image2" for object 2, reads
    // "Ungeladen" counts as absent too.
    if (object && !c.site.place.isEmpty()) {
        const int count = c.files().imageCount(c.site.place);
        const QString entry = c.files().scriptValue(c.site.place, QStringLiteral("Image") + QString::number(*object));
        if (*object < 1 || *object > count || entry == u"Ungeladen")
            c.errorIn(0, QStringLiteral("Der Ort %1 hat kein Objekt %2; dieser Befehl greift nie.").arg(c.site.place).arg(*object));
    }
    // The command works only with this item held, so it counts as a test of the item, like an item
    // condition in "wenn".
    const QString item = c.value(1);
    if (!c.facts().itemsTested.contains(item))
        c.facts().itemsTested.insert(item, c.at());
    checkItemName(c, 1);
    if (const std::optional<int> flag = c.index(2))
        c.note(c.facts().flagsSet, *flag);
    // The result is ignored on purpose of completeness: the follow-up script is checked even when
    // this field is wrong.
    isTruthValue(c, 3, QStringLiteral("."));
    if (c.command.standing > c.command.row->fieldNumber(4))
        c.errorIn(4, c.spec(4).called(true) + QStringLiteral(" enthält „%“ und wird dort abgeschnitten."));
    if (c.value(4) != kNix)
        nestedField(c, 4);
}

void checkUnload(const C& c)
{
    const std::optional<int> image = c.number(0);
    const std::optional<int> flag = c.index(1);
    // The flag is recorded even if the object number is bad or the place unknown; only the tests
    // below need all three.
    if (flag)
        c.note(c.facts().imageFlagsSet, *flag);
    if (!image || !flag || c.site.place.isEmpty())
        return;
    if (*image < 1 || *image > c.files().imageCount(c.site.place))
        c.errorIn(0, QStringLiteral("Der Ort %1 hat kein Objekt %2.").arg(c.site.place).arg(*image));
    else if (!hasRule(c.files(), c.site.place, *flag, *image))
        c.warning(QStringLiteral("Ohne die Unload-Regel ") + QString::number(*flag) + u'%' + QString::number(*image) +
                  QStringLiteral(" am Ort ") + c.site.place + QStringLiteral(" ist das Objekt beim nächsten Betreten wieder da."));
}

// Only the flag number is judged. Clearing is not recorded, since imageFlagsSet holds what "unlo"
// sets.
void checkReload(const C& c) { c.index(0); }

void checkSpecial(const C& c)
{
    const QString name = c.value(0);
    c.facts().specialsCalled.insert(folded(name));
    c.link(QStringLiteral("s:") + folded(name));
    // scriptValue gives empty text both for a missing entry and for an empty one, so one message
    // covers the two.
    if (c.files().scriptValue(QStringLiteral("Sonderaktionen"), name).isEmpty())
        c.errorIn(0, c.spec(0).called(true) + u' ' + quoted(name) +
                    QStringLiteral(" gibt es nicht (oder sie ist leer); der Spieler sieht „Kein Skript vorhanden“."),
                missingScriptBox());
}

// wenn|condition|operand|yes|no
void checkCondition(const C& c)
{
    const QString condition = c.value(0);
    const ConditionKind* kind = findConditionKind(condition);
    if (!kind)
        c.errorIn(0, c.spec(0).called(true) + u' ' + quoted(condition) + QStringLiteral(" kennt das Spiel nicht (") +
                conditionKindList() + QStringLiteral("); so läuft keiner der beiden Zweige."));
    else if (kind->signs.empty() || hasConditionSign(c, *kind, condition))
        checkOperand(c, *kind, condition, c.value(1));
    // Reported for the whole command because either branch may hold the extra "|". In
    // "wenn|bflag+|3|A|B|C" the yes branch is A, the no branch B, and C is lost.
    if (c.command.standing > c.command.row->fieldNumber(3))
        c.error(QStringLiteral("Ein Zweig enthält „|“ und wird dort abgeschnitten."));
    // The branches are checked even when the condition is unknown, so their own mistakes show up
    // in the same pass. "nix" as the yes branch is treated as a script.
    nestedField(c, 2);
    if (kind && kind->nixMeansNothing && c.value(3) == kNix)
        return; // "nix" means nothing here, and only here
    nestedField(c, 3);
}
