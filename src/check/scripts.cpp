// The command checks: one per word of the interpreter's table, each converting the command's fields as the
// command does and asking the game's own rules (place ids, interval lists, times, files by game path).
#include "check/scripts.h"

#include "check/gamefiles.h"
#include "data/conversions.h"
#include "data/errors.h"
#include "data/gamestate.h"
#include "scene/scene.h"
#include "script/interpreter.h"
#include "script/media.h"

#include <optional>
#include <string_view>

namespace {

const QString kNix = QStringLiteral("nix");

QString quoted(const QString& text) { return QStringLiteral("„") + text + QStringLiteral("“"); }

QString folded(const QString& name) { return name.toCaseFolded(); }

// A command's text as a message shows it: long ones shortened.
QString shown(const QString& command)
{
    return quoted(command.size() > 60 ? command.first(57) + QStringLiteral("…") : command);
}

} // namespace

// One command being checked, with where it stands.
struct ScriptChecks::Command {
    ScriptChecks& checks;
    const ScriptSite& site;
    QString text;
    std::optional<int> field;

    QString argument() const { return text.mid(4); }
    QString part(int16_t n, QChar separator) const { return commandField(text, n, separator); }
    int parts(QChar separator) const
    {
        QString copy = text;
        if (!copy.endsWith(separator))
            copy += separator;
        return int(copy.count(separator));
    }
    Location at() const
    {
        Location l = site.at;
        l.field = field;
        return l;
    }
    void error(const QString& why, const QString& playerSees = {}) const
    {
        checks.findings.error(at(), QStringLiteral("Befehl ") + shown(text) + QStringLiteral(": ") + why, playerSees);
    }
    void warning(const QString& why) const
    {
        checks.findings.warning(at(), QStringLiteral("Befehl ") + shown(text) + QStringLiteral(": ") + why);
    }
    // A whole number as the command converts it; nothing (and an error) when it is none.
    std::optional<int> number(const QString& value, const QString& what) const
    {
        try {
            return toInteger(value);
        } catch (const RuntimeError&) {
            error(what + QStringLiteral(" ") + quoted(value) +
                  QStringLiteral(" ist keine ganze Zahl von -32768 bis 32767; der Befehl bricht mit einer "
                                 "Fehlermeldung ab."));
            return std::nullopt;
        }
    }
    // A number of one of the game's flag arrays.
    template <typename Array>
    std::optional<int> index(const QString& value, const QString& what, const Array&) const
    {
        const std::optional<int> n = number(value, what);
        if (!n)
            return std::nullopt;
        if (!Array::inRange(*n)) {
            error(what + QStringLiteral(" %1 liegt außerhalb von %2 bis %3; der Befehl wirkt auf nichts.")
                             .arg(*n)
                             .arg(Array::first)
                             .arg(Array::last));
            return std::nullopt;
        }
        return n;
    }
    void note(QMap<int, Location>& map, int n) const
    {
        if (!map.contains(n))
            map.insert(n, at());
    }
    void link(const QString& target) const { checks.facts.links[site.node].insert(target); }
};

namespace {

using C = ScriptChecks::Command;
using Check = void (*)(const C&);

const GameState kState; // for the index ranges of the flag arrays

bool fileMissing(const C& c, const QString& name) { return !c.checks.files.exists(name); }

void checkAchievement(const C& c)
{
    const QString id = c.argument();
    c.checks.facts.achievementsGranted.insert(folded(id));
    if (c.checks.files.achievementEntry(id).isEmpty())
        c.error(QStringLiteral("Das Achievement ") + quoted(id) +
                QStringLiteral(" steht nicht in \\data\\achievements\\verweise.dat; der Spieler bekommt nichts."));
}

void checkEnd(const C& c)
{
    GameFacts& facts = c.checks.facts;
    if (!facts.endPresent)
        facts.firstEnd = c.at();
    facts.endPresent = true;
}

void checkTextColour(const C& c)
{
    try {
        toColour(QStringLiteral("&H") + c.argument());
    } catch (const RuntimeError&) {
        c.error(QStringLiteral("Die Farbe ") + quoted(c.argument()) +
                    QStringLiteral(" ist keine Hex-Zahl (Blau, Grün, Rot: 0000FF ist Rot)."),
                invalidCommandBox(c.text));
    }
}

void checkLoadPlace(const C& c)
{
    const QString id = c.argument();
    c.link(QStringLiteral("p:") + folded(id));
    if (!isPlaceId(id) || fileMissing(c, QStringLiteral("\\data\\bilder\\") + id + QStringLiteral(".jpg")))
        c.error(QStringLiteral("Der Ort ") + quoted(id) + QStringLiteral(" hat kein Bild \\data\\bilder\\") + id +
                    QStringLiteral(".jpg; der Spieler sieht „Bild ") + id + QStringLiteral(" nicht gefunden.“"),
                QStringLiteral("Bild ") + id + QStringLiteral(" nicht gefunden."));
}

// "intr%2%mesgEins%5%mesgZwei": the fifth character is the separator, whatever it is.
void checkInterval(const C& c)
{
    QString list = c.text.mid(5);
    if (!isIntervalList(list)) {
        c.error(QStringLiteral("Die Zeiten der Intervall-Liste müssen Sekundenzahlen ab 0 sein."),
                invalidCommandBox(c.text));
        return;
    }
    QString steps = list;
    for (int16_t n = 2;; ++n) {
        const QString step = commandField(steps, n, u'%');
        if (step.isEmpty()) {
            if (!commandField(steps, int16_t(n + 1), u'%').isEmpty())
                c.warning(QStringLiteral("Die Liste endet am leeren Schritt %1; die Schritte danach laufen nie.")
                              .arg(n - 1));
            return;
        }
        if (!isNumber(step))
            c.checks.nested(c, step, QStringLiteral("Intervallschritt %1").arg(n - 1));
    }
}

void checkWait(const C& c)
{
    if (!commandTimeMs(c.argument()))
        c.error(QStringLiteral("Die Wartezeit ") + quoted(c.argument()) + QStringLiteral(" ist keine Sekundenzahl ab 0."),
                invalidCommandBox(c.text));
}

void checkSound(const C& c)
{
    const QString name = QStringLiteral("\\data\\sound\\") + c.argument() + QStringLiteral(".wav");
    if (fileMissing(c, name))
        c.error(QStringLiteral("Die Datei ") + name + QStringLiteral(" fehlt; es ist nichts zu hören."));
}

void checkVideo(const C& c)
{
    const QString name = QStringLiteral("\\data\\video\\") + c.part(2, u'#') + QStringLiteral(".avi");
    if (fileMissing(c, name))
        c.error(QStringLiteral("Die Datei ") + name + QStringLiteral(" fehlt; das Video endet sofort."));
    try {
        toBool(c.part(3, u'#'));
    } catch (const RuntimeError&) {
        c.error(QStringLiteral("Feld 3 muss True oder False sein, nicht ") + quoted(c.part(3, u'#')) +
                    QStringLiteral("; das Video läuft nicht."),
                invalidCommandBox(c.text));
        return;
    }
    if (c.parts(u'#') > 4)
        c.error(QStringLiteral("Das Skript nach dem Video enthält „#“ und wird dort abgeschnitten."));
    const QString after = c.part(4, u'#');
    if (after != u"kein")
        c.checks.nested(c, after, QStringLiteral("das Skript nach dem Video"));
}

void checkSkin(const C& c)
{
    const QString name = QStringLiteral("\\skins\\") + c.argument() + QStringLiteral(".fim");
    c.checks.facts.skinsNamed.insert(c.argument());
    if (fileMissing(c, name))
        c.error(QStringLiteral("Die Skin-Datei ") + name + QStringLiteral(" fehlt; der Wechsel bricht mit einer "
                                                                        "Fehlermeldung ab."),
                QStringLiteral("Die Skin-Datei ") + name + QStringLiteral(" wurde nicht gefunden."));
}

void checkItemName(const C& c, const QString& item)
{
    if (item.endsWith(QStringLiteral(".jpg"), Qt::CaseInsensitive))
        c.error(QStringLiteral("Items werden ohne „.jpg“ genannt: ") + quoted(item) + QStringLiteral("."));
    else if (fileMissing(c, QStringLiteral("\\data\\objekte\\") + item + QStringLiteral(".jpg")))
        c.error(QStringLiteral("Das Item ") + quoted(item) + QStringLiteral(" hat kein Bild \\data\\objekte\\") + item +
                QStringLiteral(".jpg; sein Inventarplatz bleibt leer."));
}

void checkTake(const C& c)
{
    const QString item = c.argument();
    if (!c.checks.facts.itemsGiven.contains(item))
        c.checks.facts.itemsGiven.insert(item, c.at());
    checkItemName(c, item);
}

void checkGiveAway(const C&) {}

void checkMessage(const C&) {}

void checkFlag(const C& c)
{
    const std::optional<int> flag = c.index(c.part(2, u'%'), QStringLiteral("Die Merkernummer"), kState.bflag);
    const QString value = c.part(3, u'%');
    if (value != u"True" && value.compare(QStringLiteral("True"), Qt::CaseInsensitive) == 0)
        c.warning(QStringLiteral("Nur „True“ setzt den Merker; ") + quoted(value) + QStringLiteral(" löscht ihn."));
    if (flag && value == u"True")
        c.note(c.checks.facts.flagsSet, *flag);
}

void checkCounter(const C& c)
{
    const std::optional<int> counter = c.index(c.part(2, u'%'), QStringLiteral("Die Zählernummer"), kState.cflag);
    const QString value = c.part(3, u'%');
    CounterUse use;
    if (isNumber(value)) {
        use.set = true;
        try {
            roundToInteger(toNumber(value));
        } catch (const RuntimeError&) {
            c.error(QStringLiteral("Der Wert ") + quoted(value) + QStringLiteral(" passt nicht in einen Zähler."));
        }
    } else if (value == u"+") {
        use.raised = true;
    } else if (value == u"-") {
        use.lowered = true;
    } else {
        c.warning(QStringLiteral("Feld 3 ist weder eine Zahl noch „+“ oder „-“; der Befehl ändert nichts."));
    }
    if (counter) {
        CounterUse& known = c.checks.facts.counters[*counter];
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
    const std::optional<int> object = c.number(c.part(1, u'%').mid(4), QStringLiteral("Die Objektnummer"));
    if (object && !c.site.place.isEmpty()) {
        const int count = c.checks.files.imageCount(c.site.place);
        const QString entry = c.checks.files.scriptValue(c.site.place, QStringLiteral("Image") + QString::number(*object));
        if (*object < 1 || *object > count || entry == u"Ungeladen")
            c.error(QStringLiteral("Der Ort %1 hat kein Objekt %2; dieser Befehl greift nie.").arg(c.site.place).arg(*object));
    }
    const QString item = c.part(2, u'%');
    if (!c.checks.facts.itemsTested.contains(item))
        c.checks.facts.itemsTested.insert(item, c.at());
    checkItemName(c, item);
    const std::optional<int> flag = c.index(c.part(3, u'%'), QStringLiteral("Die Merkernummer"), kState.bflag);
    if (flag)
        c.note(c.checks.facts.flagsSet, *flag);
    try {
        toBool(c.part(4, u'%'));
    } catch (const RuntimeError&) {
        c.error(QStringLiteral("Feld 4 muss True oder False sein, nicht ") + quoted(c.part(4, u'%')) + QStringLiteral("."));
    }
    if (c.parts(u'%') > 5)
        c.error(QStringLiteral("Das Folgeskript enthält „%“ und wird dort abgeschnitten."));
    const QString followUp = c.part(5, u'%');
    if (followUp != kNix)
        c.checks.nested(c, followUp, QStringLiteral("das Folgeskript"));
}

// Does the place's Unload list hold the rule flag%image?
bool hasRule(const GameFiles& files, const QString& place, int flag, int image)
{
    const QString list = files.scriptValue(place, QStringLiteral("Unload"));
    for (int16_t k = 1;; ++k) {
        const QString rule = commandField(list, k, u';');
        if (rule.isEmpty())
            return false;
        const QString f = commandField(rule, 1, u'%');
        const QString n = commandField(rule, 2, u'%');
        if (isNumber(f) && isNumber(n) && toNumber(f) == flag && toNumber(n) == image)
            return true;
    }
}

void checkUnload(const C& c)
{
    const std::optional<int> image = c.number(c.part(2, u'%'), QStringLiteral("Die Objektnummer"));
    const std::optional<int> flag = c.index(c.part(3, u'%'), QStringLiteral("Der Objekt-Merker"), kState.uflag);
    if (flag)
        c.note(c.checks.facts.imageFlagsSet, *flag);
    if (!image || !flag || c.site.place.isEmpty())
        return;
    if (*image < 1 || *image > c.checks.files.imageCount(c.site.place))
        c.error(QStringLiteral("Der Ort %1 hat kein Objekt %2.").arg(c.site.place).arg(*image));
    else if (!hasRule(c.checks.files, c.site.place, *flag, *image))
        c.warning(QStringLiteral("Ohne die Unload-Regel ") + QString::number(*flag) + u'%' + QString::number(*image) +
                  QStringLiteral(" am Ort ") + c.site.place + QStringLiteral(" ist das Objekt beim nächsten Betreten wieder da."));
}

void checkReload(const C& c) { c.index(c.part(2, u'%'), QStringLiteral("Der Objekt-Merker"), kState.uflag); }

void checkSpecial(const C& c)
{
    const QString name = c.argument();
    c.checks.facts.specialsCalled.insert(folded(name));
    c.link(QStringLiteral("s:") + folded(name));
    if (c.checks.files.scriptValue(QStringLiteral("Sonderaktionen"), name).isEmpty())
        c.error(QStringLiteral("Die Sonderaktion ") + quoted(name) +
                    QStringLiteral(" gibt es nicht (oder sie ist leer); der Spieler sieht „Kein Skript vorhanden“."),
                missingScriptBox());
}

// The sign or operator of a flag or counter condition, or nothing (and an error) when there is none.
bool conditionSign(const C& c, const QString& condition, const QString& allowed)
{
    const QChar sign = condition.size() > 5 ? condition[5] : QChar();
    if (!sign.isNull() && allowed.contains(sign))
        return true;
    c.error(QStringLiteral("Nach ") + quoted(condition.first(5)) + QStringLiteral(" muss eines von ") + quoted(allowed) +
            QStringLiteral(" stehen; so läuft keiner der beiden Zweige."));
    return false;
}

void checkConditionKind(const C& c, const QString& kind, const QString& condition, const QString& operand)
{
    GameFacts& facts = c.checks.facts;
    if (kind == u"bflag" && conditionSign(c, condition, QStringLiteral("+-"))) {
        if (const std::optional<int> flag = c.index(operand, QStringLiteral("Die Merkernummer"), kState.bflag))
            c.note(facts.flagsTested, *flag);
    } else if (kind == u"aflag" && conditionSign(c, condition, QStringLiteral("+-"))) {
        if (const std::optional<int> flag = c.index(operand, QStringLiteral("Die Achievement-Merkernummer"), kState.aflag))
            c.note(facts.achievementFlagsTested, *flag);
    } else if (kind == u"cflag" && conditionSign(c, condition, QStringLiteral("<=>"))) {
        const std::optional<int> value = c.number(condition.mid(6), QStringLiteral("Der Vergleichswert"));
        const std::optional<int> counter = c.index(operand, QStringLiteral("Die Zählernummer"), kState.cflag);
        if (value && counter) {
            CounterUse& use = facts.counters[*counter];
            use.tested = true;
            use.lowest = std::min(use.lowest, *value);
            use.highest = std::max(use.highest, *value);
            c.note(facts.countersTested, *counter);
        }
    } else if (kind == u"itmch") {
        if (!facts.itemsTested.contains(operand))
            facts.itemsTested.insert(operand, c.at());
    } else if (kind != u"bflag" && kind != u"aflag" && kind != u"cflag" && kind != u"devmo") {
        c.error(QStringLiteral("Die Bedingung ") + quoted(condition) +
                QStringLiteral(" kennt das Spiel nicht (bflag, aflag, cflag, devmode, itmch); so läuft keiner der "
                               "beiden Zweige."));
    }
}

// wenn|condition|operand|yes|no
void checkCondition(const C& c)
{
    const QString condition = c.part(2, u'|');
    const QString kind = condition.first(qMin<qsizetype>(condition.size(), 5)).toLower();
    checkConditionKind(c, kind, condition, c.part(3, u'|'));
    if (c.parts(u'|') > 5)
        c.error(QStringLiteral("Ein Zweig enthält „|“ und wird dort abgeschnitten."));
    c.checks.nested(c, c.part(4, u'|'), QStringLiteral("der Ja-Zweig"));
    const QString no = c.part(5, u'|');
    if (kind == u"cflag" && no == kNix)
        return; // "nix" means nothing here, and only here
    c.checks.nested(c, no, QStringLiteral("der Nein-Zweig"));
}

struct WordCheck {
    std::u16string_view word;
    Check check;
};

// One check for each word of the interpreter's table.
constexpr WordCheck kChecks[] = {
    {u"achi", checkAchievement}, {u"ende", checkEnd},         {u"txco", checkTextColour}, {u"lade", checkLoadPlace},
    {u"intr", checkInterval},    {u"int-", [](const C&) {}},  {u"wait", checkWait},       {u"play", checkSound},
    {u"plvi", checkVideo},       {u"skin", checkSkin},        {u"inv+", checkTake},       {u"inv-", checkGiveAway},
    {u"mesg", checkMessage},     {u"bflg", checkFlag},        {u"cflg", checkCounter},    {u"item", checkItem},
    {u"unlo", checkUnload},      {u"relo", checkReload},      {u"extr", checkSpecial},    {u"wenn", checkCondition},
};

} // namespace

ScriptChecks::ScriptChecks(const CommandTable& commands, const GameFiles& files, Findings& findings, GameFacts& facts)
    : commands(commands), files(files), findings(findings), facts(facts)
{
}

QStringList ScriptChecks::checkedWords()
{
    QStringList words;
    for (const WordCheck& entry : kChecks)
        words.append(QString::fromUtf16(entry.word.data(), qsizetype(entry.word.size())));
    return words;
}

void ScriptChecks::checkEntry(const ScriptSite& site, const QString& section, const QString& key)
{
    const QString whole = files.scriptValueUncut(section, key);
    if (whole.size() > 254)
        findings.error(site.at, QStringLiteral("Das Skript ist %1 Zeichen lang; das Spiel liest nur die ersten 254.")
                                    .arg(whole.size()));
    checkScript(site, files.scriptValue(section, key));
}

void ScriptChecks::checkScript(const ScriptSite& site, const QString& script)
{
    checkText(site, script, std::nullopt, true, QStringLiteral("das Skript"));
}

void ScriptChecks::nested(const Command& c, const QString& script, const QString& what)
{
    checkText(c.site, script, c.field, false, what + QStringLiteral(" von ") + shown(c.text));
}

void ScriptChecks::checkText(const ScriptSite& site, const QString& script, std::optional<int> field, bool topLevel,
                             const QString& what)
{
    if (scriptShape(script).sequence)
        checkSequence(site, script, field, topLevel);
    else
        checkCommand(site, script, field, what);
}

// A sequence runs the commands its count says, from field 2 on; an empty one stops it with the box.
void ScriptChecks::checkSequence(const ScriptSite& site, const QString& script, std::optional<int> field,
                                 bool topLevel)
{
    const ScriptShape shape = scriptShape(script);
    const QString header = commandField(script, 1, u';');
    Location at = site.at;
    at.field = topLevel ? std::optional<int>(1) : field;
    if (shape.brokenHeader) {
        findings.error(at, QStringLiteral("Der Kopf ") + quoted(header) +
                               QStringLiteral(" einer Befehlsfolge muss mit der Zahl ihrer Befehle enden "
                                              "(Mult2;…); so läuft keiner ihrer Befehle."),
                       invalidCommandBox(header));
        return;
    }
    QString fields = script;
    if (!fields.endsWith(u';'))
        fields += u';';
    const int standing = int(fields.count(u';')) - 1;
    int runs = shape.count;
    if (!script.startsWith(u"Mult")) {
        findings.warning(at, QStringLiteral("Die Folge beginnt mit ") + quoted(header.first(4)) +
                                 QStringLiteral(" statt „Mult“; so läuft nur ihr erster Befehl."));
        runs = 1;
    } else if (shape.count == 0) {
        runs = 1; // Mult0 runs field 2 only
    }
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
    for (int i = 1; i <= runs && i <= standing; ++i) {
        const QString command = commandField(script, int16_t(i + 1), u';');
        const std::optional<int> where = topLevel ? std::optional<int>(i + 1) : field;
        if (command.isEmpty()) {
            Location empty = site.at;
            empty.field = where;
            findings.error(empty, QStringLiteral("Befehl %1 der Folge ist leer; dort endet sie mit „Kein Skript "
                                                 "vorhanden“.")
                                      .arg(i),
                           missingScriptBox());
            return;
        }
        checkCommand(site, command, where, QStringLiteral("Befehl %1 der Folge").arg(i));
    }
}

void ScriptChecks::checkCommand(const ScriptSite& site, const QString& command, std::optional<int> field,
                                const QString& what)
{
    const Command c{*this, site, command, field};
    if (command.isEmpty()) {
        findings.error(c.at(), what + QStringLiteral(" ist leer; der Spieler sieht „Kein Skript vorhanden“."),
                       missingScriptBox());
        return;
    }
    const QString word = commandWord(command);
    if (!commands.find(word)) {
        QString why = QStringLiteral("Unbekannter Befehl; der Spieler sieht „Ungültige Anweisung im Ablaufskript“.");
        if (command == kNix)
            why += QStringLiteral(" („nix“ heißt nur im Nein-Zweig einer cflag-Bedingung „nichts“.)");
        c.error(why, invalidCommandBox(command));
        return;
    }
    for (const WordCheck& entry : kChecks) {
        if (QStringView(entry.word) == word) {
            entry.check(c);
            return;
        }
    }
}
