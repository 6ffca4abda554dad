/*
 * Keeps the game's texts as numbered single lines in a bounded queue and renders them for display,
 * prefixed by kind.
 */
#include "game/playeraids.h"

#include <QRegularExpression>

void MessageLog::add(Kind kind, const QString& text)
{
    // One line each: a message's line breaks become blanks, so the list shows it whole.
    static const QRegularExpression kLineBreaks(QStringLiteral("[\\r\\n]+"));
    QString line = text;
    line.replace(kLineBreaks, QStringLiteral(" "));
    line = line.trimmed();
    if (line.isEmpty())
        return;
    // The number is taken only after the blank check, so dropped texts leave no gap; after 51 kept
    // texts the queue holds numbers 2 to 51.
    entries_.push_back(Entry{++lastNumber_, kind, line});
    while (entries_.size() > kMessageLogSize)
        entries_.pop_front();
}

QStringList MessageLog::lines() const
{
    QStringList lines;
    // Status texts go out bare; only the other two kinds get a prefix.
    for (const Entry& entry : entries_) {
        switch (entry.kind) {
        case Kind::Status:
            lines.append(entry.text);
            break;
        case Kind::Achievement:
            lines.append(QStringLiteral("Achievement: ") + entry.text);
            break;
        case Kind::Message:
            lines.append(QStringLiteral("Meldung: ") + entry.text);
            break;
        }
    }
    return lines;
}
