// Fuzz target of the field getters: the input's first byte picks the separator, the next two the field
// number, the rest is the list. Each getter must append the separator where the list lacks it and give the
// field of the rules table: with c separators, "" for n <= 0 and n = c + 1, field n up to c, and past that
// field n mod (c + 1) ("" when it is 0). Neither may throw.
#include "data/fields.h"
#include "fuzzcheck.h"

#include <QStringList>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size < 3)
        return 0;
    static const char16_t kSeparators[] = {u';', u'%', u'|', u'#'};
    const QChar separator = kSeparators[data[0] % 4];
    const int16_t n = int16_t(uint16_t(data[1]) | uint16_t(data[2]) << 8);
    const QString original = QString::fromUtf8(reinterpret_cast<const char*>(data + 3), qsizetype(size - 3));

    QString list = original;
    const QString got = separator == u';' ? getField(n, list) : getPart(n, list, separator);

    const QString expectedList = original.endsWith(separator) ? original : original + separator;
    FUZZ_CHECK(list == expectedList, "the separator is appended where the list lacks it");
    QStringList fields = expectedList.split(separator);
    fields.removeLast(); // after the final separator
    const int c = int(fields.size());
    QString expected;
    if (n >= 1 && n <= c)
        expected = fields[n - 1];
    else if (n > c + 1 && n % (c + 1) != 0)
        expected = fields[n % (c + 1) - 1];
    FUZZ_CHECK(got == expected, QString("field %1 of %2 fields").arg(n).arg(c));
    return 0;
}
