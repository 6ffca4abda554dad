#include "conversions.h"

#include "errors.h"

#include <QLocale>
#include <cmath>
#include <optional>

QStringView trimBlanks(QStringView text)
{
    qsizetype begin = 0;
    qsizetype end = text.size();
    while (begin < end && (text[begin] == u' ' || text[begin] == u'\t'))
        ++begin;
    while (end > begin && (text[end - 1] == u' ' || text[end - 1] == u'\t'))
        --end;
    return text.sliced(begin, end - begin);
}

namespace {

enum class ParseFailure { None, NotANumber, Overflow };

struct Parsed {
    double value = 0;
    ParseFailure failure = ParseFailure::None;
};

// "&H" hexadecimal. Up to four digits (leading zeros count) make a 16-bit number and up to eight a 32-bit
// one, as the toolkit's own literals: "&HFFFF" is -1, "&H0000FFFF" and "&HFFFF&" are 65535, "&H8000000F"
// is a negative system colour number. A trailing "&" marks a 32-bit number.
Parsed parseHex(QStringView digits, bool alwaysLong)
{
    bool longMarker = digits.endsWith(u'&');
    if (longMarker)
        digits.chop(1);
    if (digits.isEmpty())
        return {0, ParseFailure::NotANumber};
    quint64 value = 0;
    int significant = 0;
    for (QChar c : digits) {
        int digit = QStringView(u"0123456789abcdef").indexOf(c.toLower());
        if (digit < 0)
            return {0, ParseFailure::NotANumber};
        if (value != 0 || digit != 0)
            ++significant;
        value = value * 16 + quint64(digit);
    }
    if (significant > 8)
        return {0, ParseFailure::Overflow};
    if (digits.size() <= 4 && !longMarker && !alwaysLong)
        return {double(value >= 0x8000 ? qint64(value) - 0x10000 : qint64(value))};
    return {double(value >= 0x80000000u ? qint64(value) - 0x100000000LL : qint64(value))};
}

// Whole numbers of up to nine digits, with or without a minus sign, read alike in every locale; most stored
// numbers are such (flags, counters, positions), and asking the locale costs far more than they do.
std::optional<double> plainWholeNumber(QStringView t)
{
    const bool negative = t.startsWith(u'-');
    QStringView digits = negative ? t.sliced(1) : t;
    if (digits.isEmpty() || digits.size() > 9)
        return std::nullopt;
    int value = 0;
    for (QChar c : digits) {
        if (c < u'0' || c > u'9')
            return std::nullopt;
        value = value * 10 + (c.unicode() - u'0');
    }
    return negative ? -double(value) : double(value);
}

Parsed parseNumber(QStringView text, bool alwaysLong = false)
{
    QStringView t = trimBlanks(text);
    if (t.startsWith(u"&H", Qt::CaseInsensitive))
        return parseHex(t.sliced(2), alwaysLong);
    if (std::optional<double> whole = plainWholeNumber(t))
        return {*whole};
    bool ok = false;
    double value = QLocale().toDouble(t, &ok);
    if (!ok || !std::isfinite(value))
        return {0, ParseFailure::NotANumber};
    return {value};
}

// -1 for "True", 0 for "False" (any case), nothing for other text.
std::optional<int> truthWord(QStringView text)
{
    QStringView t = trimBlanks(text);
    if (t.compare(u"True", Qt::CaseInsensitive) == 0)
        return -1;
    if (t.compare(u"False", Qt::CaseInsensitive) == 0)
        return 0;
    return std::nullopt;
}

[[noreturn]] void throwNotANumber(const QString& text)
{
    throw RuntimeError(QStringLiteral("Typen unverträglich: '%1' ist keine Zahl.").arg(text));
}

[[noreturn]] void throwOverflow(const QString& shown, const char* kind)
{
    throw RuntimeError(QStringLiteral("Überlauf: '%1' ist als %2 zu groß.").arg(shown, QLatin1String(kind)));
}

double numberOrThrow(const QString& text)
{
    Parsed parsed = parseNumber(text);
    if (parsed.failure == ParseFailure::Overflow)
        throwOverflow(text, "Zahl");
    if (parsed.failure == ParseFailure::NotANumber)
        throwNotANumber(text);
    return parsed.value;
}

double roundHalfEven(double value)
{
    if (std::fabs(value - std::trunc(value)) == 0.5)
        return 2.0 * std::round(value / 2.0);
    return std::round(value);
}

// The rounded value when it lies within [low, high]; throws naming the text it came from, or the number
// itself (formatted only then: a conversion that succeeds builds no message).
qint64 roundInto(double value, qint64 low, qint64 high, const QString* shown, const char* kind)
{
    double rounded = roundHalfEven(value);
    if (!std::isfinite(rounded) || rounded < double(low) || rounded > double(high))
        throwOverflow(shown ? *shown : numberToText(value), kind);
    return qint64(rounded);
}

constexpr const char* kIntegerKind = "ganze Zahl";
constexpr const char* kLongKind = "lange ganze Zahl";

} // namespace

bool isNumber(const QString& text)
{
    return parseNumber(text).failure == ParseFailure::None;
}

double toNumber(const QString& text)
{
    return numberOrThrow(text);
}

int16_t roundToInteger(double value)
{
    return int16_t(roundInto(value, INT16_MIN, INT16_MAX, nullptr, kIntegerKind));
}

int32_t roundToLong(double value)
{
    return int32_t(roundInto(value, INT32_MIN, INT32_MAX, nullptr, kLongKind));
}

int16_t toInteger(const QString& text)
{
    if (auto truth = truthWord(text))
        return int16_t(*truth);
    return int16_t(roundInto(numberOrThrow(text), INT16_MIN, INT16_MAX, &text, kIntegerKind));
}

int32_t toLong(const QString& text)
{
    if (auto truth = truthWord(text))
        return *truth;
    return int32_t(roundInto(numberOrThrow(text), INT32_MIN, INT32_MAX, &text, kLongKind));
}

bool toBool(const QString& text)
{
    if (auto truth = truthWord(text))
        return *truth != 0;
    Parsed parsed = parseNumber(text);
    if (parsed.failure == ParseFailure::NotANumber)
        throw RuntimeError(QStringLiteral("Typen unverträglich: '%1' ist kein Wahrheitswert.").arg(text));
    if (parsed.failure == ParseFailure::Overflow)
        throwOverflow(text, "Zahl");
    return parsed.value != 0;
}

int32_t toColour(const QString& text)
{
    // A colour is always a 32-bit number: "&HFFFF" is yellow (65535), not -1.
    Parsed parsed = parseNumber(text, true);
    if (parsed.failure == ParseFailure::Overflow)
        throwOverflow(text, "Farbe");
    if (parsed.failure == ParseFailure::NotANumber)
        throw RuntimeError(QStringLiteral("Typen unverträglich: '%1' ist keine Farbe.").arg(text));
    return int32_t(roundInto(parsed.value, INT32_MIN, INT32_MAX, &text, "Farbe"));
}

QString numberToText(double value)
{
    if (value == 0)
        value = 0; // no "-0"
    QLocale locale;
    locale.setNumberOptions(QLocale::OmitGroupSeparator | QLocale::OmitLeadingZeroInExponent);
    return locale.toString(value, 'G', 15);
}
