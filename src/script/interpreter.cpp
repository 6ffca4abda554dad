#include "script/interpreter.h"

#include "achievements/achievements.h"
#include "data/conversions.h"
#include "data/errors.h"
#include "data/fields.h"
#include "data/profile.h"
#include "game.h"
#include "items/inventory.h"
#include "items/itemuse.h"
#include "scene/scene.h"
#include "script/conditions.h"
#include "script/media.h"
#include "script/status.h"
#include "skin/skinswitch.h"

#include <pthread.h>
#include <string_view>

namespace {

const QString kLineBreak = QStringLiteral("\r\n");

// A command that failed, already worded for the player: it passes the outer levels unchanged, except that
// the innermost level that knows where its script came from adds that place once.
class ScriptError : public RuntimeError {
public:
    ScriptError(const QString& message, bool placed) : RuntimeError(message), placed_(placed) {}
    bool placed() const { return placed_; }

private:
    bool placed_;
};

// One command as the dispatcher hands it to its handler.
struct CommandRun {
    Game& g;
    const QString& command; // as it stood in the script, without the sequence's other commands
    int16_t heldSlot;
    bool lastOfScript;      // no sequence, or the last command of one
    bool skipNext = false;  // "inv+" with a full bag leaves out the next command

    // Plain shape: everything after the four letters of the word, blanks and all.
    QString argument() const { return command.mid(4); }
    // Field-list shape: field n of the whole command; field 1 is the word with what follows it.
    QString field(int16_t n, QChar separator) const { return commandField(command, n, separator); }
};

// A handler does its command's work and nothing else. False when the command's text makes no sense (a
// sequence header, a time or a colour that is no number); the dispatcher then reports it as invalid.
using Handler = bool (*)(CommandRun&);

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
// branches that are sequences. A name without an entry gives the empty script and its message.
bool runSpecial(CommandRun& c)
{
    const QString section = QStringLiteral("Sonderaktionen");
    const QString name = c.argument();
    runScript(c.g, readIni(c.g.scriptFile(), section, name), 0, ScriptOrigin{section, name});
    return true;
}

struct Command {
    std::u16string_view word;
    Handler run;
};

// The whole script language. Words are matched in small letters, so MESG, Mesg and mesg are one word.
constexpr Command kCommands[] = {
    {u"achi", runAchievement}, {u"ende", runEnd},      {u"txco", runTextColour},   {u"lade", runLoadPlace},
    {u"intr", runInterval},    {u"int-", runStopInterval}, {u"wait", runWait},     {u"play", runSound},
    {u"plvi", runVideo},       {u"skin", runSkin},     {u"inv+", runTake},         {u"inv-", runGiveAway},
    {u"mesg", runMessage},     {u"bflg", runFlag},     {u"cflg", runCounter},      {u"item", runItem},
    {u"unlo", runUnload},      {u"relo", runReload},   {u"extr", runSpecial},      {u"wenn", runCondition},
};

void reportInvalidCommand(Game& g, const QString& command)
{
    g.platform.messageBox(QStringLiteral("Fehler in Befehl:") + kLineBreak + QStringLiteral(" '") + command +
                              QStringLiteral("' ") + kLineBreak +
                              QStringLiteral("Überprüfen sie diese Zeile oder wenden sie sich an den "
                                             "Spiele-Ersteller.") +
                              developerScriptPlace(g),
                          MsgButtons::Ok, MsgIcon::Error, QStringLiteral("Ungültige Anweisung im Ablaufskript"));
}

void reportMissingScript(Game& g)
{
    g.platform.messageBox(QStringLiteral("Kein Skript vorhanden") + developerScriptPlace(g), MsgButtons::Ok,
                          MsgIcon::None, kProgramTitle);
}

// Runs the handler; an error on the way becomes one message that names the command.
bool runHandler(const Command& entry, CommandRun& c)
{
    try {
        return entry.run(c);
    } catch (const ScriptError&) {
        throw;
    } catch (const RuntimeError& e) {
        throw ScriptError(QStringLiteral("Fehler in Befehl '") + c.command + QStringLiteral("':") + kLineBreak +
                              e.message(),
                          false);
    }
}

// Carries out one command; false when the whole script must stop (an empty command).
bool dispatch(CommandRun& c)
{
    const QString word = commandWord(c.command);
    for (const Command& entry : kCommands) {
        if (QStringView(entry.word) == word) {
            if (!runHandler(entry, c))
                reportInvalidCommand(c.g, c.command);
            return true;
        }
    }
    if (c.command.isEmpty()) {
        reportMissingScript(c.g);
        return false;
    }
    reportInvalidCommand(c.g, c.command);
    return true;
}

void runCommands(Game& g, const QString& script, int16_t heldSlot)
{
    const QString& source = script;
    const ScriptShape shape = scriptShape(source);
    if (shape.brokenHeader) {
        reportInvalidCommand(g, commandField(source, 1, u';'));
        return;
    }
    const int16_t count = shape.count;
    const bool sequence = shape.sequence;
    for (int16_t i = 1;; ++i) {
        // Events that ran meanwhile (under a message box, during a fade) may have ended the game: the rest
        // of the script must not run, as after "ende".
        if (g.platform.ending())
            throw EndProgram{};
        const QString command = sequence ? commandField(source, int16_t(i + 1), u';') : source;
        CommandRun run{g, command, heldSlot, count == 0 || i == count};
        if (!dispatch(run))
            return;
        if (run.skipNext)
            ++i;
        if (count == 0 || i >= count)
            return;
    }
}

QString placeLine(const ScriptOrigin& origin)
{
    return kLineBreak + QStringLiteral("(Datei \\data\\skript.txt, Abschnitt [") + origin.section +
           QStringLiteral("], Eintrag ") + origin.key + QStringLiteral(")");
}

// Makes the script's entry the one that messages name, for as long as the script runs; a script without an
// entry of its own (a branch, an item's follow-up) stands where the script that started it stands.
class OriginGuard {
public:
    OriginGuard(Game& g, const ScriptOrigin& origin) : g_(g), outer_(g.scriptOrigin)
    {
        if (!origin.key.isEmpty())
            g_.scriptOrigin = &origin;
    }
    ~OriginGuard() { g_.scriptOrigin = outer_; }
    OriginGuard(const OriginGuard&) = delete;
    OriginGuard& operator=(const OriginGuard&) = delete;

private:
    Game& g_;
    const ScriptOrigin* outer_;
};

// The stack of the thread that runs the scripts: where it begins and how much of it scripts may use, three
// quarters, so that whatever the deepest script calls (a message box, a place load) still has room. Frames
// are about five times as large in sanitizer builds, so the bound in bytes is what keeps the stack safe
// there; nothing when the stack cannot be told.
struct ScriptStack {
    const char* top = nullptr;
    size_t budget = 0;
};

const ScriptStack& scriptStack()
{
    thread_local const ScriptStack stack = [] {
        ScriptStack s;
        pthread_attr_t attr;
        if (pthread_getattr_np(pthread_self(), &attr) != 0)
            return s;
        void* lowest = nullptr;
        size_t size = 0;
        if (pthread_attr_getstack(&attr, &lowest, &size) == 0 && lowest && size > 0) {
            s.top = static_cast<const char*>(lowest) + size;
            s.budget = size / 4 * 3;
        }
        pthread_attr_destroy(&attr);
        return s;
    }();
    return stack;
}

// Nesting that only a script starting itself without end reaches: more levels than kMaxScriptDepth, or more
// of the stack than its budget.
bool nestedTooDeep(const Game& g)
{
    if (g.scriptDepth > kMaxScriptDepth)
        return true;
    const ScriptStack& stack = scriptStack();
    const char* here = static_cast<const char*>(__builtin_frame_address(0));
    return stack.top && here < stack.top && size_t(stack.top - here) > stack.budget;
}

// Counts the nesting of running scripts for as long as one runs, however it ends.
class DepthGuard {
public:
    explicit DepthGuard(Game& g) : g_(g) { ++g_.scriptDepth; }
    ~DepthGuard() { --g_.scriptDepth; }
    DepthGuard(const DepthGuard&) = delete;
    DepthGuard& operator=(const DepthGuard&) = delete;

private:
    Game& g_;
};

} // namespace

ScriptShape scriptShape(const QString& script)
{
    ScriptShape shape;
    // The commands come from the fields whenever the script begins with "mult" in any case, so
    // "mult3;a;b;c" runs a only.
    shape.sequence = script.first(qMin<qsizetype>(script.size(), 4)).toLower() == u"mult";
    // The count is read only from this exact spelling, and it is the header's last character, so
    // "Mult12" runs two commands; games rely on this.
    if (script.startsWith(u"Mult")) {
        const QString header = commandField(script, 1, u';');
        const QChar last = header.back();
        if (last < u'0' || last > u'9')
            shape.brokenHeader = true;
        else
            shape.count = int16_t(last.unicode() - u'0');
    }
    return shape;
}

QString commandWord(const QString& command) { return command.first(qMin<qsizetype>(command.size(), 4)).toLower(); }

QStringList commandWords()
{
    QStringList words;
    for (const Command& entry : kCommands)
        words.append(QString::fromUtf16(entry.word.data(), qsizetype(entry.word.size())));
    return words;
}

bool isCommandWord(const QString& word)
{
    for (const Command& entry : kCommands)
        if (QStringView(entry.word) == word)
            return true;
    return false;
}

QString commandField(const QString& command, int16_t n, QChar separator)
{
    QString list = command;
    const QString field = getPart(n, list, separator);
    return n > list.count(separator) ? QString() : field;
}

QString developerScriptPlace(const Game& g)
{
    if (!g.state.devMode || !g.scriptOrigin)
        return QString();
    return placeLine(*g.scriptOrigin);
}

void runScript(Game& g, const QString& script, int16_t heldSlot, const ScriptOrigin& origin)
{
    DepthGuard depth(g);
    OriginGuard place(g, origin);
    // A special script whose "extr" names itself, branches that call each other, an Onload that loads its
    // own place: stopped here with a message rather than running until the stack is gone.
    if (nestedTooDeep(g))
        throw ScriptError(QStringLiteral("Das Skript '") + script.first(qMin<qsizetype>(script.size(), 60)) +
                              QStringLiteral("' ruft sich ohne Ende selbst auf und wurde angehalten."),
                          false);
    try {
        runCommands(g, script, heldSlot);
    } catch (const ScriptError& e) {
        if (e.placed() || origin.key.isEmpty())
            throw;
        throw ScriptError(e.message() + placeLine(origin), true);
    }
}
