#include "script/conditions.h"

#include "data/conversions.h"
#include "data/errors.h"
#include "game/game.h"
#include "script/interpreter.h"

#include <optional>

namespace {

QString flagField(const QString& command, int16_t n) { return commandField(command, n, u'%'); }
QString conditionField(const QString& command, int16_t n) { return commandField(command, n, u'|'); }

// Counters are 16-bit: a value that does not fit is reported rather than wrapped or cut, so the author
// learns which counter overran instead of the game quietly going wrong.
int16_t counterValue(int16_t counter, double value)
{
    try {
        return roundToInteger(value);
    } catch (const RuntimeError&) {
        if (value > 0)
            throw RuntimeError(QStringLiteral("Der Zähler %1 kann nicht über 32767 steigen.").arg(counter));
        throw RuntimeError(QStringLiteral("Der Zähler %1 kann nicht unter -32768 fallen.").arg(counter));
    }
}

bool counterHolds(int16_t counter, QChar op, int16_t v)
{
    if (op == u'<')
        return counter < v;
    if (op == u'=')
        return counter == v;
    return counter > v;
}

// An inventory entry is the item's name followed by ".jpg"; the name must match exactly, case included.
bool carries(const Game& g, const QString& item)
{
    for (int slot = g.state.inv.first; slot <= g.state.inv.last; ++slot) {
        const QString entry = g.state.inv[slot];
        if (!entry.isEmpty() && entry.first(qMax<qsizetype>(entry.size() - 4, 0)) == item)
            return true;
    }
    return false;
}

QChar charAt(const QString& text, qsizetype i) { return i < text.size() ? text[i] : QChar(); }

} // namespace

void runFlagCommand(Game& g, const QString& command)
{
    const int16_t flag = toInteger(flagField(command, 2));
    // Only this exact spelling sets the flag; "true" and a missing field clear it.
    g.state.bflag.set(flag, flagField(command, 3) == u"True");
}

void runCounterCommand(Game& g, const QString& command)
{
    const int16_t counter = toInteger(flagField(command, 2));
    const QString value = flagField(command, 3);
    if (isNumber(value))
        g.state.cflag.set(counter, counterValue(counter, toNumber(value)));
    else if (value == u"+")
        g.state.cflag.set(counter, counterValue(counter, g.state.cflag[counter] + 1.0));
    else if (value == u"-")
        g.state.cflag.set(counter, counterValue(counter, g.state.cflag[counter] - 1.0));
}

void runUnloadCommand(Game& g, const QString& command)
{
    const int16_t image = toInteger(flagField(command, 2));
    const int16_t flag = toInteger(flagField(command, 3));
    // At once: the object leaves the place on screen and cannot be clicked any more. An Image that is not
    // there (taken away already, never there) is simply not removed; the flag is set all the same.
    g.frmMain.unload(QStringLiteral("skinimage"), image);
    g.state.uflag.set(flag, true);
}

void runReloadCommand(Game& g, const QString& command)
{
    g.state.uflag.set(toInteger(flagField(command, 2)), false);
}

void runConditionCommand(Game& g, const QString& command)
{
    const QString condition = conditionField(command, 2);
    const QString operand = conditionField(command, 3);
    const QString yes = conditionField(command, 4);
    const QString no = conditionField(command, 5);
    const QString kind = condition.first(qMin<qsizetype>(condition.size(), 5)).toLower();

    std::optional<bool> holds;
    bool noBranchIsNothing = false;
    // The sign or operator is checked before any number is read: an unknown one runs nothing, whatever
    // the rest of the condition holds.
    if (kind == u"bflag" || kind == u"aflag") {
        const QChar sign = charAt(condition, 5);
        if (sign != u'+' && sign != u'-')
            return;
        const bool flag = (kind == u"bflag" ? g.state.bflag : g.state.aflag)[toInteger(operand)];
        holds = sign == u'+' ? flag : !flag;
    } else if (kind == u"cflag") {
        const QChar op = charAt(condition, 5);
        if (op != u'<' && op != u'=' && op != u'>')
            return;
        holds = counterHolds(g.state.cflag[toInteger(operand)], op, toInteger(condition.mid(6)));
        // "nix" means "nothing" here only; in every other branch it is an invalid command.
        noBranchIsNothing = no == u"nix";
    } else if (kind == u"devmo") {
        holds = g.state.devMode;
    } else if (kind == u"itmch") {
        holds = carries(g, operand);
    }
    if (!holds)
        return; // an unknown kind runs nothing and shows nothing
    if (!*holds && noBranchIsNothing)
        return;
    runScript(g, *holds ? yes : no, 0);
}
