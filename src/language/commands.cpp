/*
 * Binds each command word to its shape, its fields, a German description, an example, a handler
 * and a check, in one constant table. A handler gets the parsed fields and the game in a
 * CommandRun, hands them to the subsystem that does the work and returns true, or false when the
 * command is refused. Some do more: "ende" leaves by an exception, "inv+" can make the sequence
 * skip its next command, and "item" depends on the held slot and its place in the script.
 * Interpreter and checker get at the table through gameCommands().
 */
#include "language/commands.h"

#include "achievements/achievements.h"
#include "language/checks.h"
#include "data/conversions.h"
#include "data/errors.h"
#include "game/game.h"
#include "items/inventory.h"
#include "items/itemuse.h"
#include "scene/scene.h"
#include "scene/skinswitch.h"
#include "script/conditions.h"
#include "script/interpreter.h"
#include "script/media.h"
#include "script/status.h"

namespace {

bool runAchievement(CommandRun& c)
{
    grantAchievement(c.g, c.field(0));
    return true;
}

// Ends the program at once: nothing further runs, nothing is saved, nothing is asked.
bool runEnd(CommandRun&)
{
    // Thrown, not returned, so that it leaves nested scripts and their callers in one go. Code on
    // the way that catches everything has to pass it on, or the game goes on running. The 0 is the
    // exit status.
    throw EndProgram{0, true};
}

bool runTextColour(CommandRun& c)
{
    // The answer is passed on: false means the colour was not accepted and the command is refused.
    // runInterval and runWait report bad times in the same way.
    return setStatusColour(c.g, c.field(0));
}

bool runLoadPlace(CommandRun& c)
{
    loadBild(c.g, c.field(0));
    return true;
}

bool runInterval(CommandRun& c)
{
    return startInterval(c.g, c.field(0));
}

bool runStopInterval(CommandRun& c)
{
    stopInterval(c.g);
    return true;
}

bool runWait(CommandRun& c)
{
    return waitSeconds(c.g, c.field(0));
}

bool runSound(CommandRun& c)
{
    playSound(c.g, c.field(0));
    return true;
}

// Nothing changes unless the resume field is a truth value.
bool runVideo(CommandRun& c)
{
    bool resume = false;
    try {
        // Converted before any state is touched, so a refused command leaves the values of an
        // earlier video in place.
        resume = toBool(c.field(1));
    } catch (const RuntimeError&) {
        return false;
    }
    // Both values are stored before the video starts, so that its end finds those of this command
    // and not those of the one before.
    c.g.state.resumeMusicAfterVideo = resume;
    c.g.state.afterVideoScript = c.field(2);
    playVideo(c.g, c.field(0));
    return true;
}

bool runSkin(CommandRun& c)
{
    switchSkin(c.g, c.field(0));
    return true;
}

// A full bag leaves out the command after this one, which usually tells the player what they got.
bool runTake(CommandRun& c)
{
    // The true asks for the item to be put in; runGiveAway passes false to take it out. bagFull
    // has to be read right after this call, as it tells how this attempt went.
    changeInventory(c.g, true, c.field(0));
    if (c.g.state.bagFull) {
        showStatus(c.g, QStringLiteral("Deine Taschen sind voll."), 2);
        // In a sequence of "inv+Schlüssel" and then a "mesg", the message is left out, so the
        // remark about full bags stays on the status line instead of being replaced by the news of
        // a find.
        c.skipNext = true;
    }
    return true;
}

bool runGiveAway(CommandRun& c)
{
    changeInventory(c.g, false, c.field(0));
    return true;
}

bool runMessage(CommandRun& c)
{
    showStatus(c.g, c.field(0), 0);
    return true;
}

bool runFlag(CommandRun& c)
{
    runFlagCommand(c.g, c.field(0), c.field(1));
    return true;
}

bool runCounter(CommandRun& c)
{
    runCounterCommand(c.g, c.field(0), c.field(1));
    return true;
}

bool runUnload(CommandRun& c)
{
    runUnloadCommand(c.g, c.field(0), c.field(1));
    return true;
}

bool runReload(CommandRun& c)
{
    runReloadCommand(c.g, c.field(0));
    return true;
}

bool runCondition(CommandRun& c)
{
    // Both branches are handed over as text and neither has run yet; runConditionCommand decides
    // between them. The command counts as done whatever the condition gives.
    runConditionCommand(c.g, c.field(0), c.field(1), c.field(2), c.field(3));
    return true;
}

// The remark for a wrong use names the item in the slot that Itempicture records. After an earlier
// command of the sequence used that item up, the slot may be empty: then there is nothing to remark on.
void sayWrongUse(Game& g)
{
    // A tag that is no number means no slot is recorded, so there is no item to name.
    const QString tag = g.frmMain.Itempicture.tag();
    if (!isNumber(tag))
        return;
    const QString entry = g.state.inv[roundToLong(toNumber(tag))];
    // Drops the last four characters, the extension of the picture's name: "Schlüssel.jpg" has 13
    // characters and 9 stay. qMax keeps the length from going below 0 for a shorter entry, which
    // first() does not allow.
    if (!entry.isEmpty())
        sayQuote(g, entry.first(qMax<qsizetype>(entry.size() - 4, 0)));
}

// Only a place's "Itemsuche" script runs with an item held; anywhere else the command does nothing. A sequence of "item" commands, one per object, remarks on a wrong use
// only from its last command, so that one matching command is enough.
bool runItem(CommandRun& c)
{
    // Slot 0 means that nothing is held. This test comes before any field is converted, so outside
    // an Itemsuche even a malformed command is passed over quietly.
    if (c.heldSlot == 0)
        return true;
    const int16_t image = toInteger(c.field(0));
    if (image != c.g.frmMain.geklicktesbild) {
        // A miss before the last command stays silent, because a later one may name the clicked
        // object. With commands for objects 1 and 2 and a click on 2, the first says nothing.
        if (c.lastOfScript)
            sayWrongUse(c.g);
        return true;
    }
    // The fields are converted before useItem is entered, so one that cannot be converted throws
    // while item, flag and object are still unchanged.
    useItem(c.g, c.field(1), c.heldSlot, toInteger(c.field(2)), toBool(c.field(3)), c.field(4));
    return true;
}

// The special scripts of "Sonderaktionen" hold what a sequence cannot: more than nine commands, or
// branches that are sequences.
bool runSpecial(CommandRun& c)
{
    runSpecialScript(c.g, c.field(0));
    return true;
}

using K = FieldKind;
using S = CommandShape;

// Each spec gives a field's name, its German article and its kind; messages build "der Ja-Zweig"
// from the first two. The position in the array is the index that both the handler and the check
// use, so reordering fields means changing both.
constexpr FieldSpec kAchievement[] = {{u"Achievement", u"das", K::AchievementId}};
// The digits run blue, green, red, so the FF in "txco0000FF" is full red.
constexpr FieldSpec kColour[] = {{u"Farbe", u"die", K::Colour}};
constexpr FieldSpec kPlace[] = {{u"Ort", u"der", K::PlaceId}};
// The whole list is one field; its parts are split at "%" later, in the check by checkInterval.
constexpr FieldSpec kInterval[] = {{u"Intervall-Liste", u"die", K::IntervalList}};
constexpr FieldSpec kWait[] = {{u"Wartezeit", u"die", K::Seconds}};
constexpr FieldSpec kSound[] = {{u"Sound", u"der", K::SoundName}};
// Field 0 is the video, 1 the truth value and 2 the script; runVideo reads 1 first because it
// decides whether the command runs.
constexpr FieldSpec kVideo[] = {{u"Video", u"das", K::VideoName},
                                {u"Musik danach", u"die", K::TruthValue},
                                {u"Skript nach dem Video", u"das", K::Script}};
constexpr FieldSpec kSkin[] = {{u"Skin", u"die", K::SkinName}};
constexpr FieldSpec kItem[] = {{u"Item", u"das", K::ItemName}};
constexpr FieldSpec kText[] = {{u"Text", u"der", K::Text}};
constexpr FieldSpec kFlag[] = {{u"Merkernummer", u"die", K::Flag}, {u"Wert", u"der", K::TruthValue}};
constexpr FieldSpec kCounter[] = {{u"Zählernummer", u"die", K::Counter}, {u"Wert", u"der", K::CounterValue}};
constexpr FieldSpec kItemUse[] = {{u"Objektnummer", u"die", K::ObjectNumber},
                                  {u"Item", u"das", K::ItemName},
                                  {u"Merkernummer", u"die", K::Flag},
                                  {u"Verbrauchen", u"das", K::TruthValue},
                                  {u"Folgeskript", u"das", K::Script}};
// Object first, then flag; "relo" below takes the flag alone, which is enough to undo it.
constexpr FieldSpec kUnload[] = {{u"Objektnummer", u"die", K::ObjectNumber},
                                 {u"Objekt-Merker", u"der", K::ImageFlag}};
constexpr FieldSpec kReload[] = {{u"Objekt-Merker", u"der", K::ImageFlag}};
constexpr FieldSpec kSpecial[] = {{u"Sonderaktion", u"die", K::SpecialName}};
// What the operand means depends on the condition: checkOperand takes its kind from the matched
// ConditionKind, not from this row.
constexpr FieldSpec kCondition[] = {{u"Bedingung", u"die", K::Condition},
                                    {u"Operand", u"der", K::ConditionOperand},
                                    {u"Ja-Zweig", u"der", K::Script},
                                    {u"Nein-Zweig", u"der", K::Script}};

// The whole script language: word, shape, separator, fields, what it does, an example, run, check.
constexpr Command kCommands[] = {
    {u"achi", S::Rest, 0, kAchievement, u"gewährt das Achievement und zeigt es an", u"achiSchatzsucher",
     runAchievement, checkAchievement},
    {u"ende", S::Bare, 0, {}, u"beendet das Spiel sofort, ohne zu fragen und ohne zu speichern", u"ende", runEnd,
     checkEnd},
    {u"txco", S::Rest, 0, kColour, u"gibt dem nächsten Text der Statuszeile diese Farbe", u"txco0000FF",
     runTextColour, checkTextColour},
    {u"lade", S::Rest, 0, kPlace, u"wechselt zu dem Ort", u"lade02", runLoadPlace, checkLoadPlace},
    {u"intr", S::AfterFifth, 0, kInterval,
     u"startet eine Intervall-Liste: nach den ersten Sekunden läuft Schritt für Schritt ein Skript; eine Zahl "
     u"dazwischen gilt als neue Wartezeit",
     u"intr%20%mesgEs tropft.%25%mesgEin Luftzug.", runInterval, checkInterval},
    {u"int-", S::Bare, 0, {}, u"hält die laufende Intervall-Liste an", u"int-", runStopInterval, checkStopInterval},
    {u"wait", S::Rest, 0, kWait, u"wartet so viele Sekunden; das Fenster steht so lange still", u"wait2",
     runWait, checkWait},
    {u"play", S::Rest, 0, kSound, u"spielt den Sound aus \\data\\sound\\ und wartet nicht", u"playplatsch",
     runSound, checkSound},
    {u"plvi", S::Fields, u'#', kVideo,
     u"zeigt das Video aus \\data\\video\\ über dem Ort; True lässt die Musik danach weiterlaufen, das Skript "
     u"läuft am Ende (kein: keines)",
     u"plvi#kristall#True#mesgDer Kristall leuchtet.", runVideo, checkVideo},
    {u"skin", S::Rest, 0, kSkin, u"baut das Fenster mit einer anderen Skin neu auf; das Inventar bleibt",
     u"skinkristall", runSkin, checkSkin},
    {u"inv+", S::Rest, 0, kItem,
     u"legt das Item in den ersten freien Inventarplatz; bei vollen Taschen entfällt der nächste Befehl",
     u"inv+Schlüssel", runTake, checkTake},
    {u"inv-", S::Rest, 0, kItem, u"nimmt das Item aus dem Inventar", u"inv-Schlüssel", runGiveAway, checkGiveAway},
    {u"mesg", S::Rest, 0, kText, u"zeigt den Text in der Statuszeile", u"mesgDie Truhe ist verschlossen.",
     runMessage, checkMessage},
    {u"bflg", S::Fields, u'%', kFlag, u"setzt den Merker mit True, jeder andere Wert löscht ihn", u"bflg%3%True",
     runFlag, checkFlag},
    {u"cflg", S::Fields, u'%', kCounter, u"setzt den Zähler auf die Zahl, zählt mit + hoch oder mit - herunter",
     u"cflg%7%+", runCounter, checkCounter},
    {u"item", S::Numbered, u'%', kItemUse,
     u"in der Itemsuche eines Ortes: wirkt das gehaltene Item auf das Objekt, setzt es den Merker, verbraucht "
     u"es mit True und führt das Folgeskript aus (nix: keines)",
     u"item2%Schlüssel%3%True%extrTruheÖffnen", runItem, checkItem},
    {u"unlo", S::Fields, u'%', kUnload,
     u"nimmt das Objekt sofort vom Ort und setzt den Objekt-Merker, der es mit einer Unload-Regel fernhält",
     u"unlo%2%802", runUnload, checkUnload},
    {u"relo", S::Fields, u'%', kReload, u"löscht den Objekt-Merker: beim nächsten Betreten ist das Objekt wieder da",
     u"relo%802", runReload, checkReload},
    {u"extr", S::Rest, 0, kSpecial, u"führt das Skript der Sonderaktion aus dem Abschnitt [Sonderaktionen] aus",
     u"extrKerzeAn", runSpecial, checkSpecial},
    {u"wenn", S::Fields, u'|', kCondition,
     u"prüft die Bedingung und führt den Ja- oder den Nein-Zweig aus", u"wenn|bflag+|3|lade03|mesgWohin?",
     runCondition, checkCondition},
};

// Refers to the constant rows above, which like their field arrays live as long as the program.
const CommandTable kTable{kCommands};

} // namespace

// Hands out the same table on every call, by reference, so callers may keep it. It is an object of
// this file: a static initialiser elsewhere that calls this could run before the table is built.
const CommandTable& gameCommands() { return kTable; }
