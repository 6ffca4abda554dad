/*
 * Collects findings, and turns errors and boxes of the running game into the same terms. error()
 * files a finding and, if the player sees a box, its key; later boxKey() reduces a box the game
 * really showed to such a key, and predicts() looks it up. That works only while both sides spell
 * a key alike, as the match is exact. sorted() leaves the collection as it is and returns an
 * ordered copy without repeats.
 */
#include "check/findings.h"

#include "check/gamefiles.h"

#include <algorithm>
#include <tuple>

namespace {

QString withoutLineBreaks(QString text)
{
    text.replace(QStringLiteral("\r\n"), QStringLiteral(" "));
    text.replace(u'\n', u' ');
    // simplified() trims the ends and makes one space of each run of whitespace, so "a\r\n\r\n b"
    // ends as "a b".
    return text.simplified();
}

} // namespace

Location locationOf(const RuntimeError& error, const Location& fallback)
{
    const FaultPlace& place = error.place();
    // A known place replaces the fallback altogether, field included; the two are not mixed.
    Location at = place.known() ? Location{place.file, place.section, place.entry, place.field, error.cause(), {}}
                                : locationOfBox(error.message(), fallback);
    at.cause = withoutLineBreaks(at.cause);
    return at;
}

Location locationOfBox(const QString& text, const Location& fallback)
{
    Location at = fallback;
    at.cause = withoutLineBreaks(text);
    return at;
}

QString quoted(const QString& text) { return QStringLiteral("„") + text + QStringLiteral("“"); }

QString invalidCommandBox(const QString& command) { return QStringLiteral("Ungültige Anweisung: ") + command; }

QString missingScriptBox() { return QStringLiteral("Kein Skript vorhanden"); }

// The invalid-command box names the command between " '" and "' " on its second line.
QString boxKey(const QString& title, const QString& text)
{
    if (title != u"Ungültige Anweisung im Ablaufskript")
        return text;
    // In "X\r\n 'foo|1' \r\nY" start is 1 and end is 10, so five characters from position 5 are
    // taken: foo|1. Searching the end from the back keeps a command whole that has such a quote
    // inside.
    const qsizetype start = text.indexOf(QStringLiteral("\r\n '"));
    const qsizetype end = text.lastIndexOf(QStringLiteral("' \r\n"));
    if (start < 0 || end < start)
        return text;
    return invalidCommandBox(text.mid(start + 4, end - start - 4));
}

void Findings::error(const Location& at, const QString& message, const QString& playerSees)
{
    add(Finding{Severity::Error, at.file, at.section, at.entry, at.field, message, std::nullopt, at.point});
    if (!playerSees.isEmpty())
        predicted_.insert(playerSees);
}

void Findings::warning(const Location& at, const QString& message)
{
    add(Finding{Severity::Warning, at.file, at.section, at.entry, at.field, message, std::nullopt, at.point});
}

void Findings::add(Finding finding) { findings_.append(std::move(finding)); }

// Only errors count, in whatever file, and case is ignored; a warning at the entry does not keep
// noteBoxes() from reporting.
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

// Gives the report's file order by the game's own backslash names; unlisted files come after the
// save slots, and a finding without a file comes last.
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

// Only names with these suffixes are opened for their layout; others, such as a picture, are
// sorted without one.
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
        // An empty section or entry gives -1 and leads; one the file lacks gets 1048576 and
        // follows, where the name next in the key decides.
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
        // Repeats are looked for among neighbours only, after the sort has brought them together.
        // The walkthrough is not compared; the one collected first stays, as the sort is stable.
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
