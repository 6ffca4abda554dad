#include "script/interpreter.h"

#include "data/errors.h"
#include "data/fields.h"
#include "data/profile.h"
#include "game/game.h"

#include <pthread.h>
#include <string_view>

namespace {

const QString kLineBreak = QStringLiteral("\r\n");

// A command that failed, already worded for the player: it passes the outer levels unchanged, except that
// the innermost level that knows where its script came from adds that place once.
class ScriptError : public RuntimeError {
public:
    ScriptError(const RuntimeError& error, bool placed) : RuntimeError(error), placed_(placed) {}
    bool placed() const { return placed_; }

private:
    bool placed_;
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
        throw ScriptError(commandFailed(c.command.text, e), false);
    }
}

// "Befehl bflg%3%True: Merkernummer „3“, Wert „True“": the command with its fields as the row names them.
QString commandLine(const ParsedCommand& command)
{
    QString line = QStringLiteral("Befehl ") + command.text;
    if (!command.row)
        return line + (command.text.isEmpty() ? QStringLiteral("(leer)") : QStringLiteral(": unbekannt"));
    QStringList fields;
    for (int i = 0; i < command.count(); ++i)
        fields.append(command.spec(i).title() + QStringLiteral(" „") + command.field(i) + QStringLiteral("“"));
    return fields.isEmpty() ? line : line + QStringLiteral(": ") + fields.join(QStringLiteral(", "));
}

// What started a script, as the trace says it: the entry it was read from says most.
QString scriptCause(const Game& g, const ScriptOrigin& origin, int16_t heldSlot)
{
    if (!origin.cause.isEmpty())
        return origin.cause;
    const QString& section = origin.section;
    const QString& key = origin.key;
    if (key.isEmpty())
        return g.scriptDepth > 1 ? QStringLiteral("aus dem laufenden Skript") : QStringLiteral("ohne Eintrag");
    if (section.compare(u"Start", Qt::CaseInsensitive) == 0)
        return QStringLiteral("Start des Spiels");
    if (section.compare(u"Sonderaktionen", Qt::CaseInsensitive) == 0)
        return QStringLiteral("Sonderaktion ") + key;
    if (section.compare(u"Items", Qt::CaseInsensitive) == 0)
        return QStringLiteral("Doppelklick auf das Item ") + key;
    if (key.compare(u"Onload", Qt::CaseInsensitive) == 0)
        return QStringLiteral("Betreten von Ort ") + section;
    if (key.compare(u"Itemsuche", Qt::CaseInsensitive) == 0)
        return QStringLiteral("Item %1 auf Objekt %2 am Ort %3 (Itemsuche)")
            .arg(g.state.inv.get(heldSlot).chopped(qMin<qsizetype>(4, g.state.inv.get(heldSlot).size())))
            .arg(g.frmMain.geklicktesbild)
            .arg(section);
    if (key.startsWith(u"Aktion", Qt::CaseInsensitive))
        return QStringLiteral("Klick auf Objekt %1 am Ort %2 (%3)").arg(key.mid(6), section, key);
    return section + u' ' + key;
}

// Carries out one command; false when the whole script must stop (an empty command).
bool dispatch(CommandRun& c)
{
    const QString& text = c.command.text;
    if (const Command* entry = c.command.row) {
        if (!runHandler(*entry, c))
            reportInvalidCommand(c.g, text);
        return true;
    }
    if (text.isEmpty()) {
        reportMissingScript(c.g);
        return false;
    }
    reportInvalidCommand(c.g, text);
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
        const ParsedCommand command =
            parseCommand(g.commands, sequence ? commandField(source, int16_t(i + 1), u';') : source);
        if (tracing(g))
            trace(g, commandLine(command));
        CommandRun run{g, command, heldSlot, count == 0 || i == count};
        if (!dispatch(run))
            return;
        if (run.skipNext)
            ++i;
        if (count == 0 || i >= count)
            return;
    }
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

QString developerScriptPlace(const Game& g)
{
    if (!g.state.devMode || !g.scriptOrigin)
        return QString();
    return scriptPlaceLine(g.scriptOrigin->section, g.scriptOrigin->key);
}

void runSpecialScript(Game& g, const QString& name)
{
    const QString section = QStringLiteral("Sonderaktionen");
    runScript(g, readIni(g.scriptFile(), section, name), 0, ScriptOrigin{section, name});
}

void runScript(Game& g, const QString& script, int16_t heldSlot, const ScriptOrigin& origin)
{
    DepthGuard depth(g);
    OriginGuard place(g, origin);
    // A special script whose "extr" names itself, branches that call each other, an Onload that loads its
    // own place: stopped here with a message rather than running until the stack is gone.
    if (nestedTooDeep(g))
        throw ScriptError(RuntimeError(QStringLiteral("Das Skript '") + script.first(qMin<qsizetype>(script.size(), 60)) +
                                       QStringLiteral("' ruft sich ohne Ende selbst auf und wurde angehalten.")),
                          false);
    if (tracing(g))
        trace(g, QStringLiteral("Skript (") + scriptCause(g, origin, heldSlot) + QStringLiteral("): ") + script);
    try {
        runCommands(g, script, heldSlot);
    } catch (const ScriptError& e) {
        if (e.placed() || origin.key.isEmpty())
            throw;
        throw ScriptError(scriptFault(e, origin.section, origin.key), true);
    }
}
