#include "editor/references.h"

#include "check/gamefiles.h"
#include "data/conversions.h"
#include "data/profile.h"
#include "script/conditions.h"
#include "script/interpreter.h"
#include "script/language.h"

#include <QHash>
#include <QRegularExpression>
#include <QSet>
#include <algorithm>
#include <functional>
#include <optional>

namespace {

const QString kSpecials = QStringLiteral("Sonderaktionen");

// The place the commands of a script act on at some point of it; nothing where that is not known.
using Context = std::optional<QString>;

QString folded(const QString& text) { return text.toCaseFolded(); }

bool samePlace(const Context& a, const Context& b)
{
    if (!a || !b)
        return !a && !b;
    return a->compare(*b, Qt::CaseInsensitive) == 0;
}

// The fields of a separated list with where each begins.
struct Part {
    QString text;
    qsizetype at = 0;
};

QList<Part> partsOf(const QString& list, QChar separator)
{
    QList<Part> parts;
    qsizetype at = 0;
    for (const QString& text : list.split(separator)) {
        parts.append({text, at});
        at += text.size() + 1;
    }
    return parts;
}

// The digits of a whole number inside a field (a field may hold blanks around it); nothing when it holds
// none that the game takes for a number.
std::optional<std::pair<qsizetype, qsizetype>> digitsOf(const QString& field)
{
    if (!isNumber(field))
        return std::nullopt;
    static const QRegularExpression digits(QStringLiteral("\\d+"));
    const QRegularExpressionMatch m = digits.match(field);
    if (!m.hasMatch())
        return std::nullopt;
    return std::pair{m.capturedStart(), m.capturedLength()};
}

// A number found in a script, before it is known whether it names an object of the place looked for.
struct Found {
    qsizetype at = 0;
    qsizetype length = 0;
    int number = 0;
    QString shown;
    Context runsOn;
    std::optional<int> unloFlag; // the flag of an "unlo", which may tie it to a place
};

// The walk through a script as the interpreter takes it apart, keeping track of the place its commands act
// on. Reports every object number and every special script it runs, with the place at that point.
class Walker {
public:
    Walker(const CommandTable& commands, const QString& scriptFile) : commands_(commands), scriptFile_(scriptFile) {}

    std::function<void(const Found&)> onNumber = [](const Found&) {};
    std::function<void(const QString& special, const Context& runsOn)> onSpecial = [](const QString&, const Context&) {};

    // The place the commands after the script act on.
    Context script(const QString& text, qsizetype offset, Context runsOn)
    {
        if (!scriptShape(text).sequence)
            return command(text, offset, runsOn);
        const QList<Part> parts = partsOf(text, u';');
        for (qsizetype i = 1; i < parts.size(); ++i)
            if (!parts[i].text.isEmpty())
                runsOn = command(parts[i].text, offset + parts[i].at, runsOn);
        return runsOn;
    }

    // Whether running the special script may load a place, directly or through the special scripts it runs.
    bool mayLoad(const QString& special)
    {
        const QString key = folded(special);
        if (const auto known = loads_.constFind(key); known != loads_.cend())
            return *known;
        loads_.insert(key, false); // a script that runs itself loads nothing by that
        bool loads = false;
        Walker probe(commands_, scriptFile_);
        probe.loads_ = loads_;
        probe.onLoad = [&] { loads = true; };
        probe.onSpecial = [&](const QString& name, const Context&) { loads = loads || mayLoad(name); };
        probe.script(readIniUncut(scriptFile_, kSpecials, special), 0, std::nullopt);
        loads_.insert(key, loads);
        return loads;
    }

private:
    std::function<void()> onLoad = [] {};

    void number(const ParsedCommand& parsed, const CommandField& field, qsizetype offset, const Context& runsOn,
                std::optional<int> unloFlag)
    {
        const auto digits = digitsOf(field.text);
        if (!digits)
            return;
        const int n = field.text.sliced(digits->first, digits->second).toInt();
        onNumber(Found{offset + field.at + digits->first, digits->second, n, parsed.text, runsOn, unloFlag});
    }

    void intervalSteps(const CommandField& field, qsizetype offset)
    {
        const QList<Part> steps = partsOf(field.text, u'%');
        for (qsizetype i = 1; i < steps.size(); ++i)
            if (!steps[i].text.isEmpty() && !isNumber(steps[i].text))
                script(steps[i].text, offset + field.at + steps[i].at, std::nullopt); // later, wherever the player is
    }

    std::optional<int> unloFlagOf(const ParsedCommand& parsed)
    {
        for (int i = 0; i < parsed.count(); ++i)
            if (parsed.spec(i).kind == FieldKind::ImageFlag && isNumber(parsed.field(i)))
                return int(toNumber(parsed.field(i)));
        return std::nullopt;
    }

    Context command(const QString& text, qsizetype offset, Context runsOn)
    {
        const ParsedCommand parsed = parseCommand(commands_, text);
        if (!parsed.row)
            return runsOn;
        bool placeMayChange = false;
        Context loaded;
        for (int i = 0; i < parsed.count(); ++i) {
            const CommandField& field = parsed.fields[size_t(i)];
            switch (parsed.spec(i).kind) {
            case FieldKind::ObjectNumber:
                number(parsed, field, offset, runsOn, unloFlagOf(parsed));
                break;
            case FieldKind::ConditionOperand:
                if (const ConditionKind* kind = findConditionKind(parsed.field(0));
                    kind && kind->operand.kind == FieldKind::ObjectNumber)
                    number(parsed, field, offset, runsOn, std::nullopt);
                break;
            case FieldKind::Script:
                placeMayChange |= !samePlace(script(field.text, offset + field.at, runsOn), runsOn);
                break;
            case FieldKind::IntervalList:
                intervalSteps(field, offset);
                break;
            case FieldKind::SpecialName:
                onSpecial(field.text, runsOn);
                placeMayChange |= mayLoad(field.text);
                break;
            case FieldKind::PlaceId:
                onLoad();
                loaded = field.text;
                break;
            default:
                break;
            }
        }
        if (loaded)
            return loaded;
        return placeMayChange ? std::nullopt : runsOn;
    }

    const CommandTable& commands_;
    const QString& scriptFile_;
    QHash<QString, bool> loads_;
};

// An entry holding a script, and the place it starts on.
struct ScriptEntry {
    QString section;
    QString key;
    Context runsOn;
};

bool isPlaceScript(const QString& key)
{
    static const QRegularExpression aktion(QStringLiteral("^aktion\\d+$"), QRegularExpression::CaseInsensitiveOption);
    return aktion.match(key).hasMatch() || key.compare(u"Onload", Qt::CaseInsensitive) == 0 ||
           key.compare(u"Itemsuche", Qt::CaseInsensitive) == 0;
}

// The scripts of the file that belong to no special script: the places' own, the start and the item scripts.
QList<ScriptEntry> entryScripts(const QString& scriptFile, const QStringList& places)
{
    QList<ScriptEntry> entries;
    for (const QString& place : places)
        for (const QString& key : readIniKeyNames(scriptFile, place))
            if (isPlaceScript(key))
                entries.append({place, key, place});
    entries.append({QStringLiteral("Start"), QStringLiteral("Start"), std::nullopt});
    for (const QString& key : readIniKeyNames(scriptFile, QStringLiteral("Items")))
        entries.append({QStringLiteral("Items"), key, std::nullopt});
    return entries;
}

// Where each special script runs: the places of the scripts that run it, and whether any runs it where the
// place is not known. Found by running through the callers until nothing new turns up.
struct SpecialRuns {
    QStringList places;
    bool unknown = false;

    bool add(const Context& runsOn)
    {
        if (!runsOn) {
            const bool added = !unknown;
            unknown = true;
            return added;
        }
        if (places.contains(*runsOn, Qt::CaseInsensitive))
            return false;
        places.append(*runsOn);
        return true;
    }
};

QHash<QString, SpecialRuns> specialRuns(Walker& walker, const QString& scriptFile, const QList<ScriptEntry>& entries)
{
    QHash<QString, SpecialRuns> runs;
    QList<std::pair<QString, Context>> pending;
    walker.onNumber = [](const Found&) {};
    walker.onSpecial = [&](const QString& name, const Context& runsOn) {
        if (runs[folded(name)].add(runsOn))
            pending.append({name, runsOn});
    };
    for (const ScriptEntry& e : entries)
        walker.script(readIniUncut(scriptFile, e.section, e.key), 0, e.runsOn);
    while (!pending.isEmpty()) {
        const auto [name, runsOn] = pending.takeFirst();
        walker.script(readIniUncut(scriptFile, kSpecials, name), 0, runsOn);
    }
    return runs;
}

// The Unload rules of a place: flag and object, with where the object's digits stand.
struct Rule {
    int flag = 0;
    ObjectReference object;
};

QList<Rule> unloadRules(const QString& scriptFile, const QString& place)
{
    QList<Rule> rules;
    const QString list = readIniUncut(scriptFile, place, QStringLiteral("Unload"));
    for (const Part& rule : partsOf(list, u';')) {
        const QList<Part> halves = partsOf(rule.text, u'%');
        if (halves.size() < 2 || !isNumber(halves[0].text))
            continue;
        const auto digits = digitsOf(halves[1].text);
        if (!digits)
            continue;
        ObjectReference ref{place, QStringLiteral("Unload"), rule.at + halves[1].at + digits->first, digits->second,
                            halves[1].text.sliced(digits->first, digits->second).toInt(), rule.text, true, {}};
        rules.append({int(toNumber(halves[0].text)), ref});
    }
    return rules;
}

// An "unlo" whose flag belongs to the place's rule for the same object, and to no other place's rules.
using FlagTie = std::function<bool(int flag, int object)>;

FlagTie flagTieOf(const QString& scriptFile, const QStringList& places, const QString& place)
{
    QHash<int, QSet<QString>> owners;
    QSet<std::pair<int, int>> ruled;
    for (const QString& q : places)
        for (const Rule& rule : unloadRules(scriptFile, q)) {
            owners[rule.flag].insert(folded(q));
            if (folded(q) == folded(place))
                ruled.insert({rule.flag, rule.object.number});
        }
    return [owners, ruled, place](int flag, int object) {
        return ruled.contains({flag, object}) && owners.value(flag) == QSet<QString>{folded(place)};
    };
}

// The references of one entry, walked from each place it starts on.
void collect(Walker& walker, const QString& scriptFile, const ScriptEntry& entry, const QList<Context>& starts,
             const QString& place, const FlagTie& tied, QList<ObjectReference>& out)
{
    QStringList others;
    bool here = false;
    for (const Context& c : starts) {
        if (samePlace(c, place))
            here = true;
        else
            others.append(c ? *c : QStringLiteral("jedem Ort"));
    }
    QSet<qsizetype> seen;
    walker.onSpecial = [](const QString&, const Context&) {};
    walker.onNumber = [&](const Found& f) {
        const bool onPlace = samePlace(f.runsOn, place);
        const bool byFlag = !f.runsOn && f.unloFlag && tied(*f.unloFlag, f.number);
        if ((!onPlace && !byFlag) || seen.contains(f.at))
            return;
        seen.insert(f.at);
        // A number that the walk met on this place only through one of several starts is shared with them.
        const QStringList alsoOn = here && !byFlag ? others : QStringList();
        out.append({entry.section, entry.key, f.at, f.length, f.number, f.shown, false, alsoOn});
    };
    const QString value = readIniUncut(scriptFile, entry.section, entry.key);
    for (const Context& c : starts)
        walker.script(value, 0, c);
}

} // namespace

QList<ObjectReference> objectReferences(const CommandTable& commands, const QString& scriptFile, const QString& place)
{
    QStringList places;
    for (const QString& section : readIniSectionNames(scriptFile))
        if (!isScriptSection(section))
            places.append(section);
    QList<ObjectReference> references;
    for (const Rule& rule : unloadRules(scriptFile, place))
        references.append(rule.object);

    Walker walker(commands, scriptFile);
    const QList<ScriptEntry> entries = entryScripts(scriptFile, places);
    const QHash<QString, SpecialRuns> runs = specialRuns(walker, scriptFile, entries);
    const FlagTie tied = flagTieOf(scriptFile, places, place);
    for (const ScriptEntry& e : entries)
        collect(walker, scriptFile, e, {e.runsOn}, place, tied, references);
    for (const QString& name : readIniKeyNames(scriptFile, kSpecials)) {
        const SpecialRuns r = runs.value(folded(name));
        QList<Context> starts;
        for (const QString& p : r.places)
            starts.append(p);
        if (r.unknown || starts.isEmpty())
            starts.append(std::nullopt);
        collect(walker, scriptFile, {kSpecials, name, std::nullopt}, starts, place, tied, references);
    }
    return references;
}

QString withNumbers(QString value, QList<std::pair<ObjectReference, int>> changes)
{
    std::sort(changes.begin(), changes.end(), [](const auto& a, const auto& b) { return a.first.at > b.first.at; });
    for (const auto& [ref, number] : changes)
        value.replace(ref.at, ref.length, QString::number(number));
    return value;
}
