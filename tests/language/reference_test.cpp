// The README's reference of the script language says what the command table says: a row for every word
// with its form, its fields, what it does and its example, and one for every kind of condition.
#include "language/commands.h"
#include "script/conditions.h"
#include "script/interpreter.h"

#include <QFile>
#include <QStringList>
#include <gtest/gtest.h>

namespace {

// The table's texts are views, so the length is passed along and no closing null is relied on.
QString text(std::u16string_view view) { return QString::fromUtf16(view.data(), qsizetype(view.size())); }

// Markdown's table cells take "|" only escaped.
QString cell(QString s) { return s.replace(u'|', QStringLiteral("\\|")); }

// Builds the exact line the README must contain, with a dash for a word without fields. All four
// values go into one arg call, which replaces the placeholders in a single pass; chained calls
// could take the "%1" in an example like "bflg%12%True" for a placeholder.
QString rowOf(const Command& row)
{
    return QStringLiteral("| `%1` | %2 | %3 | `%4` |")
        .arg(cell(row.form()), row.fields.empty() ? QStringLiteral("–") : cell(row.fieldList()),
             cell(text(row.summary)), cell(text(row.example)));
}

QString rowOf(const ConditionKind& kind)
{
    const QString signs = text(kind.signs);
    QString form = kind.title();
    // Splitting at the empty string yields single characters plus empty ends, which are skipped:
    // signs of "+-" would read " mit +, -".
    if (!signs.isEmpty())
        form += QStringLiteral(" mit ") + QStringList(signs.split(QString(), Qt::SkipEmptyParts)).join(QStringLiteral(", "));
    if (kind.comparesNumber)
        form += QStringLiteral(" und einer Zahl");
    // An operand without a name means the kind takes none, shown as a dash.
    const QString operand = kind.operand.name.empty()
                                ? QStringLiteral("–")
                                : kind.operand.title() + QStringLiteral(": ") + fieldKindName(kind.operand.kind);
    return QStringLiteral("| %1 | %2 | %3 | `%4` |").arg(cell(form), cell(operand), cell(text(kind.summary)),
                                                         cell(text(kind.example)));
}

// Returns the text from the heading up to the next one of the same level, or an empty string if
// the file or the heading can't be found. The search needs plain \n line ends.
QString referenceSection()
{
    QFile file(QStringLiteral(FABELKRAFT_SOURCE_DIR "/README.md"));
    if (!file.open(QIODevice::ReadOnly))
        return {};
    const QString readme = QString::fromUtf8(file.readAll());
    const qsizetype start = readme.indexOf(QStringLiteral("\n## Die Skriptsprache\n"));
    if (start < 0)
        return {};
    // Starts one past the heading's own newline, or it would find itself again. Deeper headings
    // with "###" don't end the section, and without a later heading it runs to the end of the
    // file.
    const qsizetype end = readme.indexOf(QStringLiteral("\n## "), start + 1);
    return readme.mid(start, end < 0 ? -1 : end - start);
}

TEST(Reference, TheReadmeHasARowForEveryWordAsTheTableDescribesIt)
{
    const QString section = referenceSection();
    ASSERT_FALSE(section.isEmpty()) << "README.md has no section \"## Die Skriptsprache\"";
    // Collected rather than reported singly, so one run prints every line to paste into the
    // README.
    QStringList missing;
    for (const Command& row : gameCommands().rows)
        if (!section.contains(rowOf(row)))
            missing << rowOf(row);
    for (const ConditionKind& kind : conditionKinds())
        if (!section.contains(rowOf(kind)))
            missing << rowOf(kind);
    EXPECT_TRUE(missing.isEmpty()) << "rows the reference lacks or words differently:\n"
                                   << missing.join(u'\n').toStdString();
}

} // namespace
