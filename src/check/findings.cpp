#include "check/findings.h"

#include "check/gamefiles.h"

#include <QRegularExpression>
#include <algorithm>
#include <tuple>

namespace {

// A skin file's entries: Form and Bild stand in section Form, the controls in section Objekte.
QString skinSection(const QString& file, const QString& entry)
{
    if (!file.endsWith(QStringLiteral(".fim"), Qt::CaseInsensitive) || entry.isEmpty())
        return {};
    if (entry == u"Form" || entry == u"Bild")
        return QStringLiteral("Form");
    return QStringLiteral("Objekte");
}

std::optional<int> fieldOf(const QString& text)
{
    bool ok = false;
    const int n = text.toInt(&ok);
    return ok ? std::optional<int>(n) : std::nullopt;
}

QString withoutLineBreaks(QString text)
{
    text.replace(QStringLiteral("\r\n"), QStringLiteral(" "));
    text.replace(u'\n', u' ');
    return text.simplified();
}

} // namespace

namespace {

// The place a message of the skin builder, the achievement box or scene loading names, when it names one.
std::optional<Location> namedPlace(const QString& message, const Location& fallback)
{
    static const QRegularExpression builder(QStringLiteral(
        R"(^Fehler in der (?:Skin-)?Datei (\S+?)(?:, Abschnitt (\S+?))?(?:, Eintrag (\S+?))?(?:, Feld (\d+))?: (.*)$)"),
        QRegularExpression::DotMatchesEverythingOption);
    static const QRegularExpression place(QStringLiteral(
        R"(^Fehler beim Laden von Bild (\S+) aus (\S+), Eintrag (\S+?)(?:, Feld (\d+))?: (.*)$)"),
        QRegularExpression::DotMatchesEverythingOption);

    // Several objects left out: "Fehler beim Laden von Bild 01 aus \data\skript.txt: 2 Objekte wurden
    // weggelassen.", then one line "Eintrag Image2, Feld 9: ..." each; the first of them places it.
    static const QRegularExpression places(QStringLiteral(
        R"(^Fehler beim Laden von Bild (\S+) aus (\S+): .*?\n(?:Eintrag (\S+?))(?:, Feld (\d+))?: ([^\n]*))"),
        QRegularExpression::DotMatchesEverythingOption);
    if (const QRegularExpressionMatch m = place.match(message); m.hasMatch())
        return Location{m.captured(2), m.captured(1), m.captured(3), fieldOf(m.captured(4)),
                        withoutLineBreaks(m.captured(5))};
    if (const QRegularExpressionMatch m = places.match(message); m.hasMatch())
        return Location{m.captured(2), m.captured(1), m.captured(3), fieldOf(m.captured(4)),
                        withoutLineBreaks(m.captured(5))};
    const QRegularExpressionMatch m = builder.match(message);
    if (!m.hasMatch())
        return std::nullopt;
    const QString file = m.captured(1);
    const QString entry = m.captured(3);
    QString section = m.captured(2);
    if (section.isEmpty())
        section = file.compare(fallback.file, Qt::CaseInsensitive) == 0 && !fallback.section.isEmpty()
                      ? fallback.section
                      : skinSection(file, entry);
    Location at{file, section, entry, fieldOf(m.captured(4)), withoutLineBreaks(m.captured(5))};
    // "Fehler in der Skin-Datei ...: Im Abschnitt Form fehlt der Eintrag Bild ..." names them in its cause.
    static const QRegularExpression missing(QStringLiteral(R"(^Im Abschnitt (\S+) fehlt der Eintrag (\S+))"));
    if (const QRegularExpressionMatch lacks = missing.match(at.cause); lacks.hasMatch() && at.entry.isEmpty()) {
        at.section = lacks.captured(1);
        at.entry = lacks.captured(2);
    }
    return at;
}

} // namespace

// The interpreter wraps the fault of a command: "Fehler in Befehl 'lade02':", the fault, and where the script
// stands, "(Datei \data\skript.txt, Abschnitt [01], Eintrag Aktion1)". The fault inside says best where to fix
// it (the broken object of the place that lade02 loads); else the script's entry does.
Location locationOf(const QString& message, const Location& fallback)
{
    static const QRegularExpression script(QStringLiteral(
        R"(^(.*?)\s*\(Datei (\S+), Abschnitt \[(.*)\], Eintrag (.*)\)\s*$)"),
        QRegularExpression::DotMatchesEverythingOption);
    static const QRegularExpression command(QStringLiteral(R"(^Fehler in Befehl '.*?':\s*(.*)$)"),
                                            QRegularExpression::DotMatchesEverythingOption);
    QString text = message;
    Location outer = fallback;
    if (const QRegularExpressionMatch m = script.match(text); m.hasMatch()) {
        outer = Location{m.captured(2), m.captured(3), m.captured(4), std::nullopt, {}};
        text = m.captured(1);
    }
    const QRegularExpressionMatch wrapped = command.match(text);
    if (std::optional<Location> inner = namedPlace(wrapped.hasMatch() ? wrapped.captured(1) : text, outer))
        return *inner;
    outer.cause = withoutLineBreaks(text);
    return outer;
}

QString quoted(const QString& text) { return QStringLiteral("„") + text + QStringLiteral("“"); }

QString invalidCommandBox(const QString& command) { return QStringLiteral("Ungültige Anweisung: ") + command; }

QString missingScriptBox() { return QStringLiteral("Kein Skript vorhanden"); }

// The invalid-command box names the command between " '" and "' " on its second line.
QString boxKey(const QString& title, const QString& text)
{
    if (title != u"Ungültige Anweisung im Ablaufskript")
        return text;
    const qsizetype start = text.indexOf(QStringLiteral("\r\n '"));
    const qsizetype end = text.lastIndexOf(QStringLiteral("' \r\n"));
    if (start < 0 || end < start)
        return text;
    return invalidCommandBox(text.mid(start + 4, end - start - 4));
}

void Findings::error(const Location& at, const QString& message, const QString& playerSees)
{
    add(Finding{Severity::Error, at.file, at.section, at.entry, at.field, message, std::nullopt});
    if (!playerSees.isEmpty())
        predicted_.insert(playerSees);
}

void Findings::warning(const Location& at, const QString& message)
{
    add(Finding{Severity::Warning, at.file, at.section, at.entry, at.field, message, std::nullopt});
}

void Findings::add(Finding finding) { findings_.append(std::move(finding)); }

bool Findings::hasErrorAt(const QString& section, const QString& entry) const
{
    return std::any_of(findings_.begin(), findings_.end(), [&](const Finding& f) {
        return f.severity == Severity::Error && f.section.compare(section, Qt::CaseInsensitive) == 0 &&
               f.entry.compare(entry, Qt::CaseInsensitive) == 0;
    });
}

bool Findings::reported(const Location& at) const
{
    return std::any_of(findings_.begin(), findings_.end(), [&](const Finding& f) {
        return f.file.compare(at.file, Qt::CaseInsensitive) == 0 && f.section.compare(at.section, Qt::CaseInsensitive) == 0 &&
               f.entry.compare(at.entry, Qt::CaseInsensitive) == 0;
    });
}

namespace {

int fileRank(const QString& file)
{
    const QString f = file.toCaseFolded();
    if (f.isEmpty())
        return 9;
    if (f == u"\\config.ini")
        return 0;
    if (f.startsWith(u"\\skins\\"))
        return 1;
    if (f == u"\\data\\skript.txt")
        return 2;
    if (f.startsWith(u"\\data\\bilder\\"))
        return 3;
    if (f.startsWith(u"\\data\\objekte\\"))
        return 4;
    if (f.startsWith(u"\\data\\achievements\\"))
        return 5;
    if (f.startsWith(QStringLiteral("\\data\\spielstände\\").toCaseFolded()))
        return 6;
    return 7;
}

// Sections and entries that the file does not hold (a missing Aktion, a place known by its picture only)
// come after those it holds, by name.
int orderOr(int order) { return order < 0 ? 1 << 20 : order; }

bool isProfileName(const QString& file)
{
    for (const char* suffix : {".txt", ".ini", ".fim", ".dat"})
        if (file.endsWith(QLatin1String(suffix), Qt::CaseInsensitive))
            return true;
    return false;
}

} // namespace

QList<Finding> Findings::sorted(const GameFiles& files) const
{
    struct Keyed {
        std::tuple<int, QString, int, QString, int, QString, int, int, QString> key;
        const Finding* finding;
    };
    QList<Keyed> keyed;
    for (const Finding& f : findings_) {
        static const ProfileLayout none;
        const ProfileLayout& layout = isProfileName(f.file) ? files.layout(f.file) : none;
        const int section = f.section.isEmpty() ? -1 : orderOr(layout.sectionOrder(f.section));
        const int entry = f.entry.isEmpty() ? -1 : orderOr(layout.keyOrder(f.section, f.entry));
        keyed.append({{fileRank(f.file), f.file.toCaseFolded(), section, f.section.toCaseFolded(), entry,
                       f.entry.toCaseFolded(), f.field.value_or(0), f.severity == Severity::Error ? 0 : 1,
                       f.message},
                      &f});
    }
    std::stable_sort(keyed.begin(), keyed.end(), [](const Keyed& a, const Keyed& b) { return a.key < b.key; });
    QList<Finding> out;
    for (const Keyed& k : keyed) {
        const Finding& f = *k.finding;
        if (!out.isEmpty()) {
            const Finding& last = out.back();
            if (last.severity == f.severity && last.file == f.file && last.section == f.section &&
                last.entry == f.entry && last.field == f.field && last.message == f.message)
                continue;
        }
        out.append(f);
    }
    return out;
}
