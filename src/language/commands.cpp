#include "language/commands.h"

#include "achievements/achievements.h"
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
    grantAchievement(c.g, c.argument());
    return true;
}

// Ends the program at once: nothing further runs, nothing is saved, nothing is asked.
bool runEnd(CommandRun&)
{
    throw EndProgram{0};
}

bool runTextColour(CommandRun& c)
{
    return setStatusColour(c.g, c.argument());
}

bool runLoadPlace(CommandRun& c)
{
    loadBild(c.g, c.argument());
    return true;
}

// The fifth character is the separator before the list, whatever it is.
bool runInterval(CommandRun& c)
{
    return startInterval(c.g, c.command.mid(5));
}

bool runStopInterval(CommandRun& c)
{
    stopInterval(c.g);
    return true;
}

bool runWait(CommandRun& c)
{
    return waitSeconds(c.g, c.argument());
}

bool runSound(CommandRun& c)
{
    playSound(c.g, c.argument());
    return true;
}

// plvi#name#resume#after-video script. Nothing changes unless the resume field is a truth value.
bool runVideo(CommandRun& c)
{
    bool resume = false;
    try {
        resume = toBool(c.field(3, u'#'));
    } catch (const RuntimeError&) {
        return false;
    }
    c.g.state.resumeMusicAfterVideo = resume;
    c.g.state.afterVideoScript = c.field(4, u'#');
    playVideo(c.g, c.field(2, u'#'));
    return true;
}

bool runSkin(CommandRun& c)
{
    switchSkin(c.g, c.argument());
    return true;
}

// A full bag leaves out the command after this one, which usually tells the player what they got.
bool runTake(CommandRun& c)
{
    changeInventory(c.g, true, c.argument());
    if (c.g.state.bagFull) {
        showStatus(c.g, QStringLiteral("Deine Taschen sind voll."), 2);
        c.skipNext = true;
    }
    return true;
}

bool runGiveAway(CommandRun& c)
{
    changeInventory(c.g, false, c.argument());
    return true;
}

bool runMessage(CommandRun& c)
{
    showStatus(c.g, c.argument(), 0);
    return true;
}

bool runFlag(CommandRun& c)
{
    runFlagCommand(c.g, c.command);
    return true;
}

bool runCounter(CommandRun& c)
{
    runCounterCommand(c.g, c.command);
    return true;
}

bool runUnload(CommandRun& c)
{
    runUnloadCommand(c.g, c.command);
    return true;
}

bool runReload(CommandRun& c)
{
    runReloadCommand(c.g, c.command);
    return true;
}

bool runCondition(CommandRun& c)
{
    runConditionCommand(c.g, c.command);
    return true;
}

// The remark for a wrong use names the item in the slot that Itempicture records. After an earlier
// command of the sequence used that item up, the slot may be empty: then there is nothing to remark on.
void sayWrongUse(Game& g)
{
    const QString tag = g.frmMain.Itempicture.tag();
    if (!isNumber(tag))
        return;
    const QString entry = g.state.inv[roundToLong(toNumber(tag))];
    if (!entry.isEmpty())
        sayQuote(g, entry.first(qMax<qsizetype>(entry.size() - 4, 0)));
}

// item<n>%name%flag%use up%follow-up. Only a place's "Itemsuche" script runs with an item held; anywhere
// else the command does nothing. A sequence of "item" commands, one per object, remarks on a wrong use
// only from its last command, so that one matching command is enough.
bool runItem(CommandRun& c)
{
    if (c.heldSlot == 0)
        return true;
    const int16_t image = toInteger(c.field(1, u'%').mid(4));
    if (image != c.g.frmMain.geklicktesbild) {
        if (c.lastOfScript)
            sayWrongUse(c.g);
        return true;
    }
    useItem(c.g, c.field(2, u'%'), c.heldSlot, toInteger(c.field(3, u'%')), toBool(c.field(4, u'%')),
            c.field(5, u'%'));
    return true;
}

// The special scripts of "Sonderaktionen" hold what a sequence cannot: more than nine commands, or
// branches that are sequences.
bool runSpecial(CommandRun& c)
{
    runSpecialScript(c.g, c.argument());
    return true;
}

constexpr Command kCommands[] = {
    {u"achi", runAchievement}, {u"ende", runEnd},      {u"txco", runTextColour},   {u"lade", runLoadPlace},
    {u"intr", runInterval},    {u"int-", runStopInterval}, {u"wait", runWait},     {u"play", runSound},
    {u"plvi", runVideo},       {u"skin", runSkin},     {u"inv+", runTake},         {u"inv-", runGiveAway},
    {u"mesg", runMessage},     {u"bflg", runFlag},     {u"cflg", runCounter},      {u"item", runItem},
    {u"unlo", runUnload},      {u"relo", runReload},   {u"extr", runSpecial},      {u"wenn", runCondition},
};

const CommandTable kTable{kCommands};

} // namespace

const CommandTable& gameCommands() { return kTable; }
