#include "script/conditions.h"

#include "data/conversions.h"
#include "data/errors.h"
#include "game/game.h"
#include "script/interpreter.h"

namespace {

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

bool flagHolds(const Game& g, QChar sign, const QString&, const QString& operand)
{
    const bool flag = g.state.bflag[toInteger(operand)];
    return sign == u'+' ? flag : !flag;
}

bool achievementFlagHolds(const Game& g, QChar sign, const QString&, const QString& operand)
{
    const bool flag = g.state.aflag[toInteger(operand)];
    return sign == u'+' ? flag : !flag;
}

bool counterComparisonHolds(const Game& g, QChar op, const QString& condition, const QString& operand)
{
    return counterHolds(g.state.cflag[toInteger(operand)], op, toInteger(condition.mid(6)));
}

bool developerModeHolds(const Game& g, QChar, const QString&, const QString&) { return g.state.devMode; }

bool carriesHolds(const Game& g, QChar, const QString&, const QString& operand) { return carries(g, operand); }

using K = FieldKind;

constexpr ConditionKind kKinds[] = {
    {u"bflag", u"bflag", u"+-", {u"Merkernummer", u"die", K::Flag}, false, false,
     u"Ja-Zweig, wenn der Merker gesetzt (+) oder nicht gesetzt (-) ist", u"wenn|bflag+|12|mesgOffen|mesgZu",
     flagHolds},
    {u"aflag", u"aflag", u"+-", {u"Achievement-Merkernummer", u"die", K::AchievementFlag}, false, false,
     u"Ja-Zweig, wenn das Achievement dieses Merkers erreicht (+) oder nicht erreicht (-) ist",
     u"wenn|aflag+|1|mesgGeschafft|mesgNoch nicht", achievementFlagHolds},
    {u"cflag", u"cflag", u"<=>", {u"Zählernummer", u"die", K::Counter}, true, true,
     u"Ja-Zweig, wenn der Zähler kleiner, gleich oder größer als die Zahl ist; „nix“ im Nein-Zweig heißt nichts",
     u"wenn|cflag>2|7|lade05|nix", counterComparisonHolds},
    {u"devmo", u"devmode", u"", {}, false, false, u"Ja-Zweig im Entwicklermodus",
     u"wenn|devmode||mesgEntwickler|mesgSpieler", developerModeHolds},
    {u"itmch", u"itmch", u"", {u"Item", u"das", K::ItemName}, false, false,
     u"Ja-Zweig, wenn das Item im Inventar ist", u"wenn|itmch|Seil|mesgDu hast ein Seil|mesgDir fehlt etwas",
     carriesHolds},
};

} // namespace

std::span<const ConditionKind> conditionKinds() { return kKinds; }

const ConditionKind* findConditionKind(const QString& condition)
{
    const QString key = condition.first(qMin<qsizetype>(condition.size(), 5)).toLower();
    for (const ConditionKind& kind : kKinds)
        if (QStringView(kind.key) == key)
            return &kind;
    return nullptr;
}

QChar conditionSign(const QString& condition) { return condition.size() > 5 ? condition[5] : QChar(); }

void runFlagCommand(Game& g, const QString& flag, const QString& value)
{
    // Only this exact spelling sets the flag; "true" and a missing field clear it.
    const int16_t n = toInteger(flag);
    const bool before = g.state.bflag[n];
    g.state.bflag.set(n, value == u"True");
    if (g.state.bflag.inRange(n))
        traceChange(g, QStringLiteral("Merker"), n, truthText(before), truthText(g.state.bflag[n]));
}

void runCounterCommand(Game& g, const QString& counterField, const QString& value)
{
    const int16_t counter = toInteger(counterField);
    const int16_t before = g.state.cflag[counter];
    if (isNumber(value))
        g.state.cflag.set(counter, counterValue(counter, toNumber(value)));
    else if (value == u"+")
        g.state.cflag.set(counter, counterValue(counter, g.state.cflag[counter] + 1.0));
    else if (value == u"-")
        g.state.cflag.set(counter, counterValue(counter, g.state.cflag[counter] - 1.0));
    else
        return; // any other text changes nothing
    if (g.state.cflag.inRange(counter))
        traceChange(g, QStringLiteral("Zähler"), counter, QString::number(before), QString::number(g.state.cflag[counter]));
}

void runUnloadCommand(Game& g, const QString& imageField, const QString& flagField)
{
    const int16_t image = toInteger(imageField);
    const int16_t flag = toInteger(flagField);
    // At once: the object leaves the place on screen and cannot be clicked any more. An Image that is not
    // there (taken away already, never there) is simply not removed; the flag is set all the same.
    g.frmMain.unload(QStringLiteral("skinimage"), image);
    const bool before = g.state.uflag[flag];
    g.state.uflag.set(flag, true);
    if (g.state.uflag.inRange(flag))
        traceChange(g, QStringLiteral("Objekt-Merker"), flag, truthText(before), truthText(true));
}

void runReloadCommand(Game& g, const QString& flag)
{
    const int16_t n = toInteger(flag);
    const bool before = g.state.uflag[n];
    g.state.uflag.set(n, false);
    if (g.state.uflag.inRange(n))
        traceChange(g, QStringLiteral("Objekt-Merker"), n, truthText(before), truthText(false));
}

void runConditionCommand(Game& g, const QString& condition, const QString& operand, const QString& yes,
                         const QString& no)
{
    const ConditionKind* kind = findConditionKind(condition);
    if (!kind)
        return; // an unknown kind runs nothing and shows nothing
    // The sign or operator is checked before any number is read: an unknown one runs nothing, whatever
    // the rest of the condition holds.
    const QChar sign = conditionSign(condition);
    if (!kind->signs.empty() && (sign.isNull() || !QStringView(kind->signs).contains(sign)))
        return;
    const bool holds = kind->holds(g, sign, condition, operand);
    // "nix" means "nothing" only where the kind says so; in every other branch it is an invalid command.
    if (!holds && kind->nixMeansNothing && no == u"nix")
        return;
    runScript(g, holds ? yes : no, 0,
              ScriptOrigin{{}, {}, holds ? QStringLiteral("Ja-Zweig") : QStringLiteral("Nein-Zweig")});
}
