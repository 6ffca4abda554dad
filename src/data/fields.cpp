#include "fields.h"

QString getField(int16_t n, QString& list)
{
    return getPart(n, list, u';');
}

// Deliberately the position walk the game files were written against, not a split: its wrap-around past
// the last field and the "" one past it are what callers depend on.
QString getPart(int16_t n, QString& text, QChar separator)
{
    if (!text.endsWith(separator))
        text += separator;
    qsizetype p = 1; // positions count from 1
    for (int i = 0; i < n; ++i) {
        qsizetype found = p > text.size() ? -1 : text.indexOf(separator, p - 1);
        p = found + 1 + 1; // the separator's 1-based position (0 when none), plus 1
    }
    if (p - 2 < 0)
        return {};
    QStringView head = QStringView(text).first(p - 2);
    if (n == 1)
        return head.toString();
    return head.sliced(head.lastIndexOf(separator) + 1).toString();
}
