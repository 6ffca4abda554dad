// Many edits of one profile model in a row, as the editor's renumbering makes them (one model, dozens of
// writes, reads between them, the bytes asked for only at the end): the model reads after each write what
// a fresh read of the bytes so far reads, and its bytes at the end are those of the same writes made one by
// one, each on a model freshly read from the bytes before it. The files mix sections, comments, blank
// lines, line ends and encodings; the writes mix replacing, adding, removing, other sections and texts
// that change how the file reads.
#include "data/inifile.h"
#include "data/textfile.h"

#include <QStringList>
#include <gtest/gtest.h>
#include <optional>
#include <random>

namespace {

struct Write {
    QString section;
    QString key;
    std::optional<QString> value;
};

const QStringList kSections = {"01", "02", "Start", "Sätze", "leer"};
const QStringList kKeys = {"Image1", "Image2", "Image3", "Aktion1", "Aktion2", "Name", "Schlüssel", "image1", " Image2 "};
const QStringList kValues = {"0;0;True;10;20;1;1;False;a.png;True;0", "mesgHallo", "", "Ã¼ber", "ü", "[neu]", "x]",
                             "\"in Anführung\"", "lang " + QString(300, u'x')};

QByteArray fileText(std::mt19937& random)
{
    const char* ends[] = {"\r\n", "\n", "\r\n", "\r"};
    QByteArray text;
    if (random() % 5 == 0)
        text += "; eine Zeile vor allem\r\n";
    for (int s = 0; s < 4; ++s) {
        const char* end = ends[random() % 4];
        text += "[" + encodeWindows1252(kSections[random() % kSections.size()]) + "]" + end;
        for (int k = int(random() % 6); k > 0; --k) {
            text += encodeWindows1252(kKeys[random() % kKeys.size()]) + "=" +
                    encodeWindows1252(kValues[random() % (kValues.size() - 1)]) + end;
            if (random() % 4 == 0)
                text += QByteArray("; Kommentar") + end;
        }
        if (random() % 3 == 0)
            text += end;
    }
    if (random() % 3 == 0)
        text.chop(1); // sometimes the last line has no end, or half of one
    if (random() % 4 == 0)
        text = "\xEF\xBB\xBF" + QString::fromLatin1(text).toUtf8();
    else if (random() % 4 == 0)
        text = QString::fromLatin1(text).toUtf8();
    return text;
}

Write someWrite(std::mt19937& random)
{
    Write w{kSections[random() % kSections.size()], kKeys[random() % kKeys.size()], std::nullopt};
    if (random() % 4 != 0)
        w.value = kValues[random() % kValues.size()];
    return w;
}

TEST(IniFileEdits, ManyWritesInARowReadAndEndAsTheSameWritesOneByOne)
{
    std::mt19937 random(20241231);
    for (int round = 0; round < 400; ++round) {
        SCOPED_TRACE(round);
        const QByteArray start = fileText(random);
        IniFile inRow(start);
        QByteArray oneByOne = start;
        for (int n = int(random() % 40) + 1; n > 0; --n) {
            const Write w = someWrite(random);
            const bool changed = inRow.setEntry(w.section, w.key, w.value);
            IniFile fresh(oneByOne);
            EXPECT_EQ(fresh.setEntry(w.section, w.key, w.value), changed);
            oneByOne = fresh.bytes();
            const IniFile reread(oneByOne);
            for (const QString& section : kSections) {
                EXPECT_EQ(inRow.keyNames(section), reread.keyNames(section)) << section.toStdString();
                for (const QString& key : kKeys)
                    ASSERT_EQ(inRow.value(section, key), reread.value(section, key))
                        << section.toStdString() << " " << key.toStdString() << "\n"
                        << oneByOne.toStdString();
            }
            EXPECT_EQ(inRow.sectionNames(), reread.sectionNames());
            EXPECT_EQ(inRow.encoding(), reread.encoding());
        }
        ASSERT_EQ(inRow.bytes(), oneByOne) << start.toStdString();
        const IniFile copy = inRow;
        EXPECT_EQ(copy.bytes(), oneByOne);
    }
}

} // namespace
