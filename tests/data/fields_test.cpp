/*
 * Checks how a numbered field is taken out of a list held in one string. getPart is given the
 * separator, while getField splits at semicolons. Both change the caller's variable by adding a
 * closing separator if it lacks one, so the tests look at the list after the call as well as at
 * the field returned.
 */
#include "data/fields.h"

#include <QStringList>
#include <gtest/gtest.h>

namespace {

// Eleven fields without a closing separator; the doubled backslash is a single character in the
// string.
const char* const kSkinList = "0;0;True;1;1;1;1;False;aktionen\\BEISPIEL.jpg;True;z.cur";

struct FieldCase {
    const char* name;
    const char* list;
    char separator;
    int16_t n;
    const char* field;
    // With nullptr the test only asks that the list ends with the separator.
    const char* listAfter; // the caller's variable afterwards
};

// Numbers repeat in a cycle one longer than the field count, and the extra place is empty. Eleven
// fields make a cycle of 12: 13 gives field 1, 15 gives field 3 and 24 is empty again. Two fields
// make a cycle of 3, and 32767 = 3 * 10922 + 1 gives the first. Zero and negative numbers give an
// empty text.
const FieldCase kFields[] = {
    {"skin list field 9", kSkinList, ';', 9, "aktionen\\BEISPIEL.jpg", nullptr},
    {"skin list field 1", kSkinList, ';', 1, "0", nullptr},
    {"skin list last field", kSkinList, ';', 11, "z.cur", nullptr},
    {"skin list one past the end", kSkinList, ';', 12, "", nullptr},
    {"skin list wraps to the first field", kSkinList, ';', 13, "0", nullptr},
    {"skin list wraps to field 3", kSkinList, ';', 15, "True", nullptr},
    {"skin list second wrap ends again", kSkinList, ';', 24, "", nullptr},
    {"skin list field 0", kSkinList, ';', 0, "", nullptr},
    {"skin list negative field", kSkinList, ';', -3, "", nullptr},

    {"three fields, 0", "a;b;c", ';', 0, "", "a;b;c;"},
    {"three fields, 1", "a;b;c", ';', 1, "a", "a;b;c;"},
    {"three fields, 2", "a;b;c", ';', 2, "b", "a;b;c;"},
    {"three fields, 3", "a;b;c", ';', 3, "c", "a;b;c;"},
    {"three fields, 4 is empty", "a;b;c", ';', 4, "", "a;b;c;"},
    {"three fields, 5 is the first again", "a;b;c", ';', 5, "a", "a;b;c;"},
    {"three fields, 6", "a;b;c", ';', 6, "b", "a;b;c;"},
    {"three fields, 7", "a;b;c", ';', 7, "c", "a;b;c;"},
    {"three fields, 8 is empty", "a;b;c", ';', 8, "", "a;b;c;"},
    {"largest field number still wraps", "a;b", ';', 32767, "a", "a;b;"},

    {"trailing separator is not doubled", "a;b;", ';', 2, "b", "a;b;"},
    {"trailing separator adds no empty field", "a;b;", ';', 3, "", "a;b;"},
    {"empty field inside", "a;;c", ';', 2, "", "a;;c;"},
    {"field after an empty one", "a;;c", ';', 3, "c", "a;;c;"},
    {"first field empty", ";b", ';', 1, "", ";b;"},
    {"empty list, field 1", "", ';', 1, "", ";"},
    {"empty list, field 2", "", ';', 2, "", ";"},
    {"empty list, field 0", "", ';', 0, "", ";"},
    {"empty list, field -1", "", ';', -1, "", ";"},
    {"blanks are kept", " a ; b ", ';', 2, " b ", " a ; b ;"},

    {"percent, second of two", "bflg%12", '%', 2, "12", "bflg%12%"},
    {"percent, third of two is empty", "bflg%12", '%', 3, "", "bflg%12%"},
    {"bar separator", "wenn|ja|nein", '|', 3, "nein", "wenn|ja|nein|"},
    {"hash separator, other separators are text", "a;b#c", '#', 1, "a;b", "a;b#c#"},
};

TEST(Fields, FieldNumbersMapAsTabled)
{
    for (const FieldCase& c : kFields) {
        // Made anew for each row, because getPart writes to it.
        QString list = QString::fromUtf8(c.list);
        QString field = getPart(c.n, list, QChar::fromLatin1(c.separator));
        EXPECT_EQ(field, QString::fromUtf8(c.field)) << c.name;
        if (c.listAfter)
            EXPECT_EQ(list, QString::fromUtf8(c.listAfter)) << c.name;
        else
            EXPECT_TRUE(list.endsWith(QChar::fromLatin1(c.separator))) << c.name;
    }
}

TEST(Fields, GetFieldSplitsAtSemicolonsAndAppendsOne)
{
    QString list = QString::fromUtf8(kSkinList);
    EXPECT_EQ(getField(9, list), "aktionen\\BEISPIEL.jpg");
    EXPECT_EQ(list, QString::fromUtf8(kSkinList) + ";");
    // The list already ends with a semicolon from the first call, so this one reads it as it
    // stands.
    EXPECT_EQ(getField(2, list), "0") << "a percent-free list is not split at other characters";

    QString percent = "a%b";
    EXPECT_EQ(getField(1, percent), "a%b");
    EXPECT_EQ(percent, "a%b;");
}

TEST(Fields, LoopUntilEmptyReadsEachFieldOnceFromTheSameVariable)
{
    QString list = "x%y%z";
    QStringList seen;
    // Starts at 1 because field 0 is empty and would end the loop at once.
    for (int16_t n = 1;; ++n) {
        QString field = getPart(n, list, u'%');
        // The empty place after the last field, here number 4, is the only stop: number 5 would be
        // "x" again. An empty field inside a list would end such a loop early.
        if (field.isEmpty())
            break;
        seen << field;
    }
    EXPECT_EQ(seen, QStringList({"x", "y", "z"}));
    EXPECT_EQ(list, "x%y%z%") << "the separator is appended once, not on every call";
}

} // namespace
