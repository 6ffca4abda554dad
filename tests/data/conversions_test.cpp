/*
 * Checks the conversions between text and numbers, whole numbers, truth values and colours. Most
 * tests walk a table whose rows name the locale, the text and either the expected value or a
 * failure, which has to arrive as a RuntimeError. The conversions take no locale argument, so a
 * LocaleScope sets the default one before they are called. The same text can give different
 * results in different functions, which is why hex numbers, truth words and halves turn up in
 * several tables.
 */
#include "data/conversions.h"
#include "data/errors.h"
#include "datafixture.h"

#include <cmath>

namespace {

// The tables keep pointers to these two locales instead of copies.
const QLocale kGerman(QLocale::German, QLocale::Germany);
const QLocale kC = QLocale::c();

struct NumberCase {
    const char* name;
    const QLocale* locale;
    const char* text;
    // When false, value is only a filler and is not compared.
    bool number;
    double value;
};

// Up to four hex digits are read as a signed 16-bit number, so &HFFFF is -1. Leading zeros count
// as digits and a trailing & forces 32 bits, so &H0000FFFF and &HFFFF& are both 65535. With 32
// bits the top bit is the sign: &H8000000F is 2147483663 - 4294967296 = -2147483633. What limits
// the length is the value, not the digit count, so nine digits with a leading zero still fit.
const NumberCase kNumbers[] = {
    {"german decimal comma", &kGerman, "1,5", true, 1.5},
    {"C decimal point", &kC, "1.5", true, 1.5},
    {"blanks around", &kC, "  42 ", true, 42},
    {"tabs around", &kC, "\t-7\t", true, -7},
    {"exponent", &kC, "1E3", true, 1000},
    {"hex upper", &kC, "&HFF", true, 255},
    {"hex prefix and digits in small letters", &kC, "&hff", true, 255},
    {"hex with blanks", &kGerman, " &H10 ", true, 16},
    {"four hex digits are 16 bits", &kC, "&HFFFF", true, -1},
    {"four hex digits, sign bit", &kC, "&H8000", true, -32768},
    {"leading zeros make 32 bits", &kC, "&H0000FFFF", true, 65535},
    {"trailing & makes 32 bits", &kC, "&HFFFF&", true, 65535},
    {"five hex digits", &kC, "&H10000", true, 65536},
    {"eight hex digits, system colour", &kC, "&H8000000F", true, -2147483633.0},
    {"eight hex digits all set", &kC, "&HFFFFFFFF", true, -1},
    {"nine digits with leading zero still fit", &kC, "&H0FFFFFFFF", true, -1},
    {"prefix alone", &kC, "&H", false, 0},
    {"not a hex digit", &kC, "&HFG", false, 0},
    {"word", &kC, "abc", false, 0},
    {"empty", &kC, "", false, 0},
    {"blanks only", &kC, "   ", false, 0},
    {"truth word is no number", &kC, "True", false, 0},
    {"infinity is no number", &kC, "inf", false, 0},
    {"number with text after it", &kC, "12abc", false, 0},
    {"whole number with leading zeros", &kGerman, "007", true, 7},
    {"nine digits", &kGerman, "-123456789", true, -123456789},
    {"ten digits", &kGerman, "1234567890", true, 1234567890},
    {"german thousands", &kGerman, "1.000", true, 1000},
    {"minus sign alone", &kGerman, "-", false, 0},
    {"two minus signs", &kGerman, "--5", false, 0},
    {"plus sign", &kC, "+5", true, 5},
};

TEST(Conversions, NumbersFromText)
{
    for (const NumberCase& c : kNumbers) {
        LocaleScope locale(*c.locale);
        QString text = QString::fromUtf8(c.text);
        // isNumber has to agree with toNumber: it says true exactly for the rows that convert
        // without an error.
        EXPECT_EQ(isNumber(text), c.number) << c.name;
        if (c.number)
            EXPECT_EQ(toNumber(text), c.value) << c.name;
        else
            EXPECT_THROW(toNumber(text), RuntimeError) << c.name;
    }
}

// &H123456789 is 4886718345 and needs more than 32 bits. isNumber answers false without throwing,
// while toNumber reports an overflow and not a type mismatch.
TEST(Conversions, TooManyHexDigitsOverflow)
{
    EXPECT_FALSE(isNumber("&H123456789"));
    try {
        toNumber("&H123456789");
        FAIL() << "no error";
    } catch (const RuntimeError& e) {
        EXPECT_TRUE(e.message().startsWith("Überlauf: '&H123456789'")) << e.message().toStdString();
    }
}

// The two flags are separate because a text can be too large for 16 bits and still fit 32, such as
// 40000.
struct WholeCase {
    const char* name;
    const QLocale* locale;
    const char* text;
    bool fitsInteger;
    int16_t integer;
    bool fitsLong;
    int32_t longValue;
};

// Rounding comes before the range check. 32767.5 goes to the even 32768 and no longer fits an
// Integer, while -32768.5 goes to the even -32768 and does. Truth words convert here, although
// isNumber rejects them.
const WholeCase kWholes[] = {
    {"half rounds down to even", &kC, "2.5", true, 2, true, 2},
    {"half rounds up to even", &kC, "3.5", true, 4, true, 4},
    {"negative half to even", &kC, "-2.5", true, -2, true, -2},
    {"negative half up to even", &kC, "-3.5", true, -4, true, -4},
    {"zero and a half", &kC, "0.5", true, 0, true, 0},
    {"below half", &kC, "2.4999", true, 2, true, 2},
    {"above half", &kC, "2.5001", true, 3, true, 3},
    {"german comma", &kGerman, "1,5", true, 2, true, 2},
    {"True is -1", &kC, "True", true, -1, true, -1},
    {"false in small letters is 0", &kC, "false", true, 0, true, 0},
    {"TRUE with blanks", &kC, " TRUE ", true, -1, true, -1},
    {"largest Integer", &kC, "32767", true, 32767, true, 32767},
    {"smallest Integer", &kC, "-32768", true, -32768, true, -32768},
    {"rounds to even beyond Integer", &kC, "32767.5", false, 0, true, 32768},
    {"rounds to even within Integer", &kC, "-32768.5", true, -32768, true, -32768},
    {"beyond Integer", &kC, "40000", false, 0, true, 40000},
    {"16-bit hex", &kC, "&HFFFF", true, -1, true, -1},
    {"32-bit hex beyond Integer", &kC, "&H10000", false, 0, true, 65536},
    {"largest Long", &kC, "2147483647", false, 0, true, 2147483647},
    {"beyond Long", &kC, "2147483648", false, 0, false, 0},
};

TEST(Conversions, WholeNumbersRoundHalfToEvenAndCheckRange)
{
    for (const WholeCase& c : kWholes) {
        LocaleScope locale(*c.locale);
        QString text = QString::fromUtf8(c.text);
        if (c.fitsInteger)
            EXPECT_EQ(toInteger(text), c.integer) << c.name;
        else
            EXPECT_THROW(toInteger(text), RuntimeError) << c.name;
        if (c.fitsLong)
            EXPECT_EQ(toLong(text), c.longValue) << c.name;
        else
            EXPECT_THROW(toLong(text), RuntimeError) << c.name;
    }
}

TEST(Conversions, RoundingDoubles)
{
    EXPECT_EQ(roundToInteger(2.5), 2);
    EXPECT_EQ(roundToInteger(-3.5), -4);
    // 100000 is the even neighbour, so the half goes down; in the next line -100002 is the even
    // one, so it goes away from zero.
    EXPECT_EQ(roundToLong(100000.5), 100000);
    EXPECT_EQ(roundToLong(-100001.5), -100002);
    // One past the largest Integer, 32767.
    EXPECT_THROW(roundToInteger(32768.0), RuntimeError);
    EXPECT_THROW(roundToLong(3e9), RuntimeError);
    // NaN compares false with both limits, so a check that only asks for "too small or too large"
    // would let it through.
    EXPECT_THROW(roundToLong(NAN), RuntimeError);
}

TEST(Conversions, MessagesAreGermanAndQuoteTheText)
{
    struct MessageCase {
        const char* name;
        // Fits converters with a 16-bit result only; toLong would need another pointer type.
        int16_t (*convert)(const QString&);
        const char* text;
        const char* message;
    };
    const MessageCase cases[] = {
        {"overflow", toInteger, "40000", "Überlauf: '40000' ist als ganze Zahl zu groß."},
        {"not a number", toInteger, "abc", "Typen unverträglich: 'abc' ist keine Zahl."},
    };
    // No locale is set here, since "40000" and "abc" read the same in both locales used above.
    for (const MessageCase& c : cases) {
        try {
            c.convert(QString::fromUtf8(c.text));
            // Unlike FAIL, this does not leave the function, so the remaining rows still run.
            ADD_FAILURE() << c.name << ": no error";
        } catch (const RuntimeError& e) {
            EXPECT_EQ(e.message(), QString::fromUtf8(c.message)) << c.name;
        }
    }
}

struct BoolCase {
    const char* name;
    const QLocale* locale;
    const char* text;
    bool valid;
    bool value;
};

// The number is compared with zero unrounded: "0,4" is true, although rounding it to a whole
// number would give 0. Words other than True and False are an error.
const BoolCase kBools[] = {
    {"True", &kC, "True", true, true},
    {"false in capitals", &kC, "FALSE", true, false},
    {"mixed case with blanks", &kC, " tRuE ", true, true},
    {"zero", &kC, "0", true, false},
    {"one", &kC, "1", true, true},
    {"minus one", &kC, "-1", true, true},
    {"german zero with decimals", &kGerman, "0,0", true, false},
    {"fraction is not zero", &kGerman, "0,4", true, true},
    {"hex zero", &kC, "&H0", true, false},
    {"word", &kC, "ja", false, false},
    {"empty", &kC, "", false, false},
};

TEST(Conversions, TruthValues)
{
    for (const BoolCase& c : kBools) {
        LocaleScope locale(*c.locale);
        QString text = QString::fromUtf8(c.text);
        if (c.valid)
            EXPECT_EQ(toBool(text), c.value) << c.name;
        else
            EXPECT_THROW(toBool(text), RuntimeError) << c.name;
    }
}

struct ColourCase {
    const char* name;
    const char* text;
    bool valid;
    int32_t value;
};

// Hex digits are taken as 32 bits here however few there are, so &HFFFF is 65535 where toNumber
// gives -1. Red sits in the lowest byte and blue in the third: 255 is red, &HFF0000 blue. Decimals
// round half to even, so 254.5 becomes 254.
const ColourCase kColours[] = {
    {"decimal red", "255", true, 255},
    {"decimal white", "16777215", true, 16777215},
    {"hex blue", "&HFF0000", true, 0xFF0000},
    {"four hex digits are yellow, not -1", "&HFFFF", true, 0xFFFF},
    {"long marker", "&H00FFFFFF&", true, 0xFFFFFF},
    {"system colour", "&H8000000F", true, int32_t(0x8000000Fu)},
    {"blanks", " &HFF ", true, 255},
    {"rounded decimal", "254.5", true, 254},
    {"word", "rot", false, 0},
    {"too many digits", "&H123456789", false, 0},
};

TEST(Conversions, Colours)
{
    // One scope serves the whole table, because its only decimal fraction is written with a point.
    LocaleScope locale(kC);
    for (const ColourCase& c : kColours) {
        QString text = QString::fromUtf8(c.text);
        if (c.valid)
            EXPECT_EQ(toColour(text), c.value) << c.name;
        else
            EXPECT_THROW(toColour(text), RuntimeError) << c.name;
    }
}

struct TextCase {
    const char* name;
    const QLocale* locale;
    double value;
    const char* text;
};

// 0.1 + 0.2 is slightly more than 0.3 as a double; fifteen significant digits round the difference
// away, where seventeen would show it. A negative zero loses its sign.
const TextCase kTexts[] = {
    {"german comma", &kGerman, 1.5, "1,5"},
    {"C point", &kC, 1.5, "1.5"},
    {"whole number without decimals", &kGerman, 3.0, "3"},
    {"no group separator", &kGerman, 1234567.0, "1234567"},
    {"negative", &kGerman, -0.25, "-0,25"},
    {"no minus zero", &kC, -0.0, "0"},
    {"fifteen significant digits", &kGerman, 0.1 + 0.2, "0,3"},
    {"large numbers in exponent form", &kC, 1e20, "1E+20"},
};

TEST(Conversions, NumbersToText)
{
    for (const TextCase& c : kTexts) {
        LocaleScope locale(*c.locale);
        EXPECT_EQ(numberToText(c.value), QString::fromUtf8(c.text)) << c.name;
    }
}

TEST(Conversions, NumberTextReadsBack)
{
    LocaleScope locale(kGerman);
    // Exact comparison works because these values need no more than fifteen digits. The sum 0.1 +
    // 0.2 would read back as 0.3, a different double.
    for (double value : {1.5, -12.125, 0.1, 123456.75}) {
        EXPECT_EQ(toNumber(numberToText(value)), value) << value;
    }
}

} // namespace
