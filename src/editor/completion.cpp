/*
 * Turns a cursor position in a script into the range to replace and the choices for it.
 * completionsAt maps the script, spotAt picks the shortest command word or field touching the
 * cursor, and that spot decides whether words or valuesOf builds the candidates; the text before
 * the cursor then filters them. A candidate pairs the bare value with a label that adds what is
 * known about it. Where the label tells of flags or counters in use, scriptFacts runs the script
 * checks over the game's entries for that request, and its result is not kept for the next one.
 */
#include "editor/completion.h"

#include "check/gamefiles.h"
#include "check/scripts.h"
#include "editor/scriptmap.h"
#include "scene/names.h"
#include "script/conditions.h"

#include <QRegularExpression>
#include <optional>

namespace {

QString text(std::u16string_view view) { return QString::fromUtf16(view.data(), qsizetype(view.size())); }

// An empty description leaves the bare value, so an object or place without a name gets no
// dangling dash.
QString labelled(const QString& value, const QString& about)
{
    return about.isEmpty() ? value : value + QStringLiteral(" – ") + about;
}

// The result has at most 50 characters: a script of 50 stays whole, one of 51 becomes its first 49
// and the ellipsis.
QString shortened(const QString& script)
{
    return script.size() > 50 ? script.first(49) + QStringLiteral("…") : script;
}

// "[02] Itemsuche": where a use stands.
QString placeOf(const Location& at) { return u'[' + at.section + QStringLiteral("] ") + at.entry; }

// What the game's scripts do with its flags, counters and Image flags: every script entry, checked as the
// checker checks it, for the facts it notes.
GameFacts scriptFacts(const CommandTable& commands, const GameFiles& files)
{
    // The checks need somewhere to put their findings; here these are dropped with the function's
    // end, and only the facts go back to the caller.
    Findings findings;
    GameFacts facts;
    ScriptChecks checks(commands, files, findings, facts);
    // The anchors make the whole key count: "aktion12" matches, "Aktion" and "Aktion1b" do not.
    static const QRegularExpression kAktion(QStringLiteral("^Aktion\\d+$"), QRegularExpression::CaseInsensitiveOption);
    for (const QString& section : files.script().sections()) {
        for (const QString& key : files.script().keys(section)) {
            const bool start = section.compare(u"Start", Qt::CaseInsensitive) == 0 &&
                               key.compare(u"Start", Qt::CaseInsensitive) == 0;
            const bool named = section.compare(u"Sonderaktionen", Qt::CaseInsensitive) == 0 ||
                               section.compare(u"Items", Qt::CaseInsensitive) == 0;
            const bool itemsuche = key.compare(u"Itemsuche", Qt::CaseInsensitive) == 0;
            // A script of a place must stand outside the script sections and be an Aktion<n>,
            // Itemsuche or Onload entry. Other keys of a place hold no script to check, or none
            // that is looked at here.
            const bool placeScript = !isScriptSection(section) &&
                                     (kAktion.match(key).hasMatch() || itemsuche ||
                                      key.compare(u"Onload", Qt::CaseInsensitive) == 0);
            // Only a script of a place is checked with its section as the place; the start script
            // and the named ones get an empty place, since their section is not one.
            if (start || named || placeScript)
                checks.checkEntry(ScriptSite{inScript(section, key), placeScript ? section : QString(), itemsuche,
                                             QStringLiteral("*")},
                                  section, key);
        }
    }
    return facts;
}

// The map is sorted by its integer key, so the choices come in numeric order, 2 before 10, which
// sorting by text would reverse.
QList<TextChoice> numbered(const QMap<int, QStringList>& uses)
{
    QList<TextChoice> out;
    for (auto it = uses.begin(); it != uses.end(); ++it)
        out.append({QString::number(it.key()), labelled(QString::number(it.key()), it.value().join(QStringLiteral(", ")))});
    return out;
}

// Appends to what a number already has, so the order of the calls is the order in the label: 5 set
// in one entry and then tested in another reads "5 – gesetzt in [02] Aktion1, geprüft in [03]
// Onload".
void addUse(QMap<int, QStringList>& uses, const QMap<int, Location>& where, const QString& how)
{
    for (auto it = where.begin(); it != where.end(); ++it)
        uses[it.key()].append(how + u' ' + placeOf(it.value()));
}

QList<TextChoice> named(const QStringList& names, const QString& about)
{
    QList<TextChoice> out;
    for (const QString& name : names)
        out.append({name, labelled(name, about)});
    return out;
}

// The choices keep the order of the command table; Mult is appended by hand after its rows.
QList<TextChoice> words(const CommandTable& commands)
{
    QList<TextChoice> out;
    for (const Command& row : commands.rows)
        out.append({row.name(), labelled(row.name(), text(row.summary))});
    out.append({QStringLiteral("Mult"), QStringLiteral("Mult – eine Folge: Mult2;Befehl;Befehl")});
    return out;
}

// A kind that takes signs gives one choice for each of them and none without: signs "<>" after a
// title X yield "X<" and "X>". A kind with no signs gives its title alone, and the inner loop then
// has nothing to run over.
QList<TextChoice> conditions()
{
    QList<TextChoice> out;
    for (const ConditionKind& kind : conditionKinds()) {
        const QString signs = text(kind.signs);
        if (signs.isEmpty())
            out.append({kind.title(), labelled(kind.title(), text(kind.summary))});
        for (QChar sign : signs)
            out.append({kind.title() + sign, labelled(kind.title() + sign, text(kind.summary))});
    }
    return out;
}

// Builds the unfiltered candidates of one field kind. A kind without a case here gives an empty
// list, so the author sees no choices for it.
QList<TextChoice> valuesOf(FieldKind kind, const CommandTable& commands, const GameFiles& files,
                           const CompletionPlace& where)
{
    const QString scriptFile = files.scriptFile();
    // A lambda, so that the walk over every script entry is paid for only by the kinds that call
    // it.
    auto facts = [&] { return scriptFacts(commands, files); };
    switch (kind) {
    case FieldKind::PlaceId: {
        QList<TextChoice> out;
        for (const QString& id : files.places())
            out.append({id, labelled(id, placeName(scriptFile, id))});
        return out;
    }
    case FieldKind::ObjectNumber: {
        QList<TextChoice> out;
        // Object numbers mean something only on a place; without one there is nothing to count.
        if (where.place.isEmpty())
            return out;
        for (int n = 1; n <= files.imageCount(where.place); ++n)
            out.append({QString::number(n), labelled(QString::number(n), objectName(scriptFile, where.place, n))});
        return out;
    }
    case FieldKind::Flag: {
        const GameFacts f = facts();
        QMap<int, QStringList> uses;
        addUse(uses, f.flagsSet, QStringLiteral("gesetzt in"));
        addUse(uses, f.flagsTested, QStringLiteral("geprüft in"));
        return numbered(uses);
    }
    case FieldKind::AchievementFlag: {
        const GameFacts f = facts();
        QMap<int, QStringList> uses;
        for (const QString& id : files.achievements()) {
            const QString flag = commandField(files.achievementEntry(id), 4, u';');
            bool ok = false;
            // A field that is no whole number converts to 0, so without the test of ok such an
            // achievement would be listed under flag 0.
            const int n = flag.toInt(&ok);
            if (ok)
                uses[n].append(QStringLiteral("Achievement ") + id);
        }
        addUse(uses, f.achievementFlagsTested, QStringLiteral("geprüft in"));
        return numbered(uses);
    }
    case FieldKind::Counter: {
        const GameFacts f = facts();
        QMap<int, QStringList> uses;
        for (auto it = f.counters.begin(); it != f.counters.end(); ++it) {
            const CounterUse& use = it.value();
            QStringList how;
            if (use.set)
                how << QStringLiteral("gesetzt");
            if (use.raised)
                how << QStringLiteral("erhöht");
            if (use.lowered)
                how << QStringLiteral("gesenkt");
            // Indexing the map creates the entry, so a counter with no noted change is passed over
            // here; it still appears if addUse below finds it compared.
            if (!how.isEmpty())
                uses[it.key()].append(how.join(QStringLiteral(", ")));
        }
        addUse(uses, f.countersTested, QStringLiteral("verglichen in"));
        return numbered(uses);
    }
    case FieldKind::ImageFlag: {
        const GameFacts f = facts();
        QMap<int, QStringList> uses;
        addUse(uses, f.imageFlagsSet, QStringLiteral("gesetzt in"));
        return numbered(uses);
    }
    case FieldKind::ItemName: {
        QStringList items = files.itemPictures();
        // Items known only from their script follow those with a picture; a name found in both is
        // listed once.
        for (const QString& name : files.script().keys(QStringLiteral("Items")))
            if (!items.contains(name))
                items.append(name);
        return named(items, QStringLiteral("Item"));
    }
    case FieldKind::SpecialName: {
        QList<TextChoice> out;
        const QString section = QStringLiteral("Sonderaktionen");
        for (const QString& name : files.script().keys(section))
            out.append({name, labelled(name, shortened(files.scriptValue(section, name)))});
        return out;
    }
    case FieldKind::SoundName:
        return named(files.filesIn(QStringLiteral("\\data\\sound"), QStringLiteral(".wav")), QStringLiteral("Sound"));
    case FieldKind::VideoName:
        return named(files.filesIn(QStringLiteral("\\data\\video"), QStringLiteral(".avi")), QStringLiteral("Video"));
    case FieldKind::SkinName:
        return named(files.skins(), QStringLiteral("Skin"));
    case FieldKind::AchievementId:
        return named(files.achievements(), QStringLiteral("Achievement"));
    case FieldKind::TruthValue:
        return {{QStringLiteral("True"), QStringLiteral("True – ja")}, {QStringLiteral("False"), QStringLiteral("False – nein")}};
    // Only the two signs are offered. A typed number such as 5 matches neither and leaves the list
    // empty.
    case FieldKind::CounterValue:
        return {{QStringLiteral("+"), QStringLiteral("+ – um eins erhöhen")},
                {QStringLiteral("-"), QStringLiteral("- – um eins senken")}};
    case FieldKind::Condition:
        return conditions();
    default:
        return {};
    }
}

// The innermost command or field the cursor stands in or at the end of: the shortest, and of two as long the
// one nested deeper (listed later).
struct Spot {
    qsizetype start = 0;
    qsizetype length = 0;
    std::optional<FieldKind> field; // nothing: a command's word
};

std::optional<Spot> spotAt(const ScriptMap& map, qsizetype cursor)
{
    std::optional<Spot> best;
    auto consider = [&](qsizetype start, qsizetype length, std::optional<FieldKind> field) {
        // Both ends count as inside: a field at 5 of length 3 takes the cursor from 5 to 8, and an
        // empty field is still found at its one position.
        if (cursor < start || cursor > start + length)
            return;
        // "<=" rather than "<" lets the later of two equally long spots win, so the order of the
        // calls to consider matters.
        if (!best || length <= best->length)
            best = Spot{start, length, field};
    };
    // At most the first four characters of a command stand for its word; a shorter one, still
    // being typed, counts whole.
    for (const CommandPlace& c : map.commands)
        consider(c.start, std::min<qsizetype>(c.length, 4), std::nullopt);
    // A field that holds a script is left out because the commands inside it are spots themselves.
    // Considered after them, a script field as short as its own command word would win the tie,
    // and valuesOf has no choices for that kind.
    for (const FieldPlace& f : map.fields)
        if (f.kind != FieldKind::Script)
            consider(f.start, f.length, f.kind);
    return best;
}

} // namespace

TextChoices completionsAt(const CommandTable& commands, const GameFiles& files, const QString& script,
                          qsizetype cursor, const CompletionPlace& where)
{
    const ScriptMap map = mapScript(commands, script);
    const std::optional<Spot> spot = spotAt(map, cursor);
    if (!spot)
        return {};
    const QList<TextChoice> all = spot->field ? valuesOf(*spot->field, commands, files, where) : words(commands);
    // Only the part before the cursor narrows the list; at the very start of the spot it is empty
    // and everything matches.
    const QString typed = script.mid(spot->start, cursor - spot->start);
    // The range covers the part behind the cursor too: with the field "Trx" at 10 and the cursor
    // at 12, "Tr" is matched and all three characters are to be replaced by "True".
    TextChoices offered{spot->start, spot->field ? spot->length : std::min<qsizetype>(spot->length, 4), {}};
    for (const TextChoice& choice : all)
        if (choice.text.startsWith(typed, Qt::CaseInsensitive))
            offered.choices.append(choice);
    return offered;
}
