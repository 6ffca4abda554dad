// The walk through a game's scripts as the interpreter takes them apart: entries, sequences and the scripts
// nested in commands; each command is judged by the check of its word's row.
#include "check/scripts.h"

#include "check/gamefiles.h"
#include "data/conversions.h"
#include "data/errors.h"
#include "data/gamestate.h"
#include "script/interpreter.h"

#include <algorithm>
#include <optional>

namespace {

const QString kNix = QStringLiteral("nix");

} // namespace

// Texts of up to 60 characters are shown whole; one of 61 becomes its first 57 characters and the
// ellipsis.
QString shownCommand(const QString& command)
{
    return quoted(command.size() > 60 ? command.first(57) + QStringLiteral("…") : command);
}

// An `i` outside the command's fields, such as the default -1, gives the command as a whole: no
// field title, and the character where the command begins. Field positions count from the start of
// the command, so `offset` turns them into positions in the whole checked text: a command at 20
// with its field at 5 points to 25.
Location CommandCheck::at(int i) const
{
    Location l = site.at;
    l.field = field;
    const bool inField = i >= 0 && i < command.count();
    l.point = ScriptPoint{text(), inField ? spec(i).title() : QString(),
                          offset + (inField ? command.fields[size_t(i)].at : 0)};
    return l;
}

void CommandCheck::errorIn(int i, const QString& why, const QString& playerSees) const
{
    checks.findings.error(at(i), QStringLiteral("Befehl ") + shownCommand(text()) + QStringLiteral(": ") + why,
                          playerSees);
}

void CommandCheck::warningIn(int i, const QString& why) const
{
    checks.findings.warning(at(i), QStringLiteral("Befehl ") + shownCommand(text()) + QStringLiteral(": ") + why);
}

// The conversion's exception ends here as a finding, so one bad number does not stop the check of
// the rest. Callers that get nothing back need not report it again.
std::optional<int> CommandCheck::number(const QString& value, const QString& what, int i) const
{
    try {
        return toInteger(value);
    } catch (const RuntimeError&) {
        errorIn(i, what + QStringLiteral(" ") + quoted(value) +
              QStringLiteral(" ist keine ganze Zahl von -32768 bis 32767; der Befehl bricht mit einer "
                             "Fehlermeldung ab."));
        return std::nullopt;
    }
}

namespace {

// The range of the flag array a spec's kind names.
template <typename Array>
bool inRangeOf(int n, int& first, int& last)
{
    // The bounds are filled in even when `n` lies outside them, because index() names them in its
    // message.
    first = Array::first;
    last = Array::last;
    return Array::inRange(n);
}

bool inArrayRange(FieldKind kind, int n, int& first, int& last)
{
    switch (kind) {
    case FieldKind::Flag:
        return inRangeOf<decltype(GameState::bflag)>(n, first, last);
    case FieldKind::AchievementFlag:
        return inRangeOf<decltype(GameState::aflag)>(n, first, last);
    case FieldKind::Counter:
        return inRangeOf<decltype(GameState::cflag)>(n, first, last);
    case FieldKind::ImageFlag:
        return inRangeOf<decltype(GameState::uflag)>(n, first, last);
    default:
        // A kind without a flag array has no range to break, so index() then accepts whatever
        // number() accepts.
        first = last = 0;
        return true;
    }
}

} // namespace

// Two steps can fail, the conversion and the range, and each reports its own error before nothing
// is returned. A number that comes back can therefore be used as an index into the array of the
// spec's kind.
std::optional<int> CommandCheck::index(const QString& value, const FieldSpec& spec, int i) const
{
    const QString what = spec.called(true);
    const std::optional<int> n = number(value, what, i);
    if (!n)
        return std::nullopt;
    int first = 0, last = 0;
    if (!inArrayRange(spec.kind, *n, first, last)) {
        errorIn(i, what + QStringLiteral(" %1 liegt außerhalb von %2 bis %3; der Befehl wirkt auf nichts.")
                         .arg(*n)
                         .arg(first)
                         .arg(last));
        return std::nullopt;
    }
    return n;
}

void CommandCheck::note(QMap<int, Location>& map, int n) const
{
    // A later use of the same number must not replace the entry, or the map would point to the
    // last place instead of the first.
    if (!map.contains(n))
        map.insert(n, at());
}

void CommandCheck::link(const QString& target) const { checks.facts.links[site.node].insert(target); }

// The way back into the walk: a row's check calls this for a script it finds in its command, and
// that script goes through checkText() and, in the end, to the checks of its own rows. `at` stays
// relative to this command here; checkNested() adds the offset.
void CommandCheck::nested(const QString& script, const QString& what, qsizetype at) const
{
    checks.checkNested(*this, script, what, at);
}

const GameFiles& CommandCheck::files() const { return checks.files; }

GameFacts& CommandCheck::facts() const { return checks.facts; }

QList<Finding> checkScriptText(const CommandTable& commands, const GameFiles& files, const ScriptSite& site,
                               const QString& script)
{
    // Findings and facts live only for this call, so checking a text in the editor leaves no trace
    // in the facts of a whole game's check.
    Findings findings;
    GameFacts facts;
    ScriptChecks(commands, files, findings, facts).checkScript(site, script);
    QList<Finding> found = findings.sorted(files);
    // A finding without a point counts as position 0 and comes first. The sort is stable, so
    // findings at the same character keep the order that sorted() gave them.
    std::stable_sort(found.begin(), found.end(), [](const Finding& a, const Finding& b) {
        return (a.point ? a.point->at : 0) < (b.point ? b.point->at : 0);
    });
    return found;
}

ScriptChecks::ScriptChecks(const CommandTable& commands, const GameFiles& files, Findings& findings, GameFacts& facts)
    : commands(commands), files(files), findings(findings), facts(facts)
{
}

void ScriptChecks::checkEntry(const ScriptSite& site, const QString& section, const QString& key)
{
    // The uncut text serves for the length alone. With 255 characters the error is reported and
    // the check still goes on with the text as the game reads it, so a command cut off at the end
    // is judged in its cut form.
    const QString whole = files.scriptValueUncut(section, key);
    if (whole.size() > 254)
        findings.error(site.at, QStringLiteral("Das Skript ist %1 Zeichen lang; das Spiel liest nur die ersten 254.")
                                    .arg(whole.size()));
    checkScript(site, files.scriptValue(section, key));
}

void ScriptChecks::checkScript(const ScriptSite& site, const QString& script)
{
    // No field is given: a sequence numbers the fields of its commands itself, and a single
    // command takes up the whole entry.
    checkText(site, script, std::nullopt, true, QStringLiteral("das Skript"), 0);
}

void ScriptChecks::checkNested(const CommandCheck& c, const QString& script, const QString& what, qsizetype at)
{
    // The nested script lies inside one field of the entry, so its commands keep the field of `c`,
    // even when it is a sequence. Only the offset moves on: a branch at 8 in a command at 20
    // begins at 28.
    checkText(c.site, script, c.field, false, what + QStringLiteral(" von ") + shownCommand(c.text()), c.offset + at);
}

void ScriptChecks::checkText(const ScriptSite& site, const QString& script, std::optional<int> field, bool topLevel,
                             const QString& what, qsizetype offset)
{
    if (scriptShape(script).sequence)
        checkSequence(site, script, field, topLevel, offset);
    else
        checkCommand(site, script, field, what, offset);
}

namespace {

// Where the ";" fields of a sequence begin: field n (from 1) after the n - 1st ";".
qsizetype sequenceFieldStart(const QString& script, int n)
{
    // In "Mult2;a;b" field 2 begins at 6 and field 3 at 8. With too few separators the result is
    // the end of the text, which is still a valid position.
    qsizetype at = 0;
    for (int k = 1; k < n; ++k) {
        const qsizetype next = script.indexOf(u';', at);
        if (next < 0)
            return script.size();
        at = next + 1;
    }
    return at;
}

} // namespace

// A sequence runs the commands its count says, from field 2 on; an empty one stops it with the box.
void ScriptChecks::checkSequence(const ScriptSite& site, const QString& script, std::optional<int> field,
                                 bool topLevel, qsizetype offset)
{
    const ScriptShape shape = scriptShape(script);
    const QString header = commandField(script, 1, u';');
    Location at = site.at;
    at.field = topLevel ? std::optional<int>(1) : field;
    at.point = ScriptPoint{header, QString(), offset};
    // Without a readable count there is nothing to compare the commands with, and none of them
    // runs, so the check ends at the header.
    if (shape.brokenHeader) {
        findings.error(at, QStringLiteral("Der Kopf ") + quoted(header) +
                               QStringLiteral(" einer Befehlsfolge muss mit der Zahl ihrer Befehle enden "
                                              "(Mult2;…); so läuft keiner ihrer Befehle."),
                       invalidCommandBox(header));
        return;
    }
    QString fields = script;
    // A closing ";" is optional. Adding it makes "Mult2;a;b" and "Mult2;a;b;" both hold three
    // separators; less the one after the header, two commands are standing.
    if (!fields.endsWith(u';'))
        fields += u';';
    const int standing = int(fields.count(u';')) - 1;
    // `runs` is how many commands the interpreter gets to, which differs from the header's count
    // in the two cases below.
    int runs = shape.count;
    if (!script.startsWith(u"Mult")) {
        findings.warning(at, QStringLiteral("Die Folge beginnt mit ") + quoted(header.first(4)) +
                                 QStringLiteral(" statt „Mult“; so läuft nur ihr erster Befehl."));
        runs = 1;
    } else if (shape.count == 0) {
        runs = 1; // Mult0 runs field 2 only
    }
    // Mult3 before two commands is an error, as the player meets the box after the second; Mult1
    // before two is only a warning, as the second is merely left out. A header other than "Mult"
    // is kept out of that warning, having had its own above.
    if (shape.count > standing)
        findings.error(at, QStringLiteral("%1 zählt %2 Befehle, es folgen nur %3; danach sieht der Spieler „Kein Skript "
                                          "vorhanden“.")
                               .arg(quoted(header))
                               .arg(shape.count)
                               .arg(standing),
                       missingScriptBox());
    else if (runs < standing && script.startsWith(u"Mult"))
        findings.warning(at, QStringLiteral("%1 zählt %2 Befehle, es folgen %3; die übrigen laufen nie.")
                                 .arg(quoted(header))
                                 .arg(runs)
                                 .arg(standing));
    // Commands past the count are not judged because they never run, and counted ones that do not
    // exist were reported above. Command `i` stands in field `i + 1`, after the header.
    for (int i = 1; i <= runs && i <= standing; ++i) {
        const QString command = commandField(script, int16_t(i + 1), u';');
        const std::optional<int> where = topLevel ? std::optional<int>(i + 1) : field;
        const qsizetype commandAt = offset + sequenceFieldStart(script, i + 1);
        if (command.isEmpty()) {
            Location empty = site.at;
            empty.field = where;
            empty.point = ScriptPoint{command, QString(), commandAt};
            findings.error(empty, QStringLiteral("Befehl %1 der Folge ist leer; dort endet sie mit „Kein Skript "
                                                 "vorhanden“.")
                                      .arg(i),
                           missingScriptBox());
            // The sequence ends at the empty command, so later ones are not judged: in
            // "Mult3;a;;b" the check stops before b.
            return;
        }
        checkCommand(site, command, where, QStringLiteral("Befehl %1 der Folge").arg(i), commandAt);
    }
}

void ScriptChecks::checkCommand(const ScriptSite& site, const QString& command, std::optional<int> field,
                                const QString& what, qsizetype offset)
{
    const ParsedCommand parsed = parseCommand(commands, command);
    // `c` refers to `parsed` and `site` instead of copying them, so it must not be kept beyond
    // this call.
    const CommandCheck c{*this, site, parsed, field, offset};
    // This must come before the test for an unknown word, since an empty command shows the player
    // a different box.
    if (command.isEmpty()) {
        findings.error(c.at(), what + QStringLiteral(" ist leer; der Spieler sieht „Kein Skript vorhanden“."),
                       missingScriptBox());
        return;
    }
    if (!parsed.row) {
        QString why = QStringLiteral("Unbekannter Befehl; der Spieler sieht „Ungültige Anweisung im Ablaufskript“.");
        if (command == kNix)
            why += QStringLiteral(" („nix“ heißt nur im Nein-Zweig einer cflag-Bedingung „nichts“.)");
        c.error(why, invalidCommandBox(command));
        return;
    }
    // From here the word's row decides what is checked; it may call nested() on `c` and so come
    // back to this method for an inner command.
    parsed.row->check(c);
}
