/*
 * Pins the rules by which the sectioned key=value files of a game are read and written, largely
 * with tables of cases. Reads go through readIni, readIniUncut, the name lists or a
 * ProfileSnapshot, changes through writeIni and writeIniEntries, and what lands on disk is
 * compared byte for byte. Several tests change a file behind the reader's back, so that anything
 * remembered between calls has to agree with the disk. Others check that a write that cannot
 * happen returns false and leaves the old content, and that an oversized file or a lack of memory
 * ends in a RuntimeError.
 */
#include "data/profile.h"
#include "data/errors.h"
#include "datafixture.h"

#include <fcntl.h>
#include <sys/stat.h>

namespace {

// Has two meanings, by its place in the call: as a key it asks readIni for the list of key names,
// as a value it removes the entry.
const std::optional<QString> kNull = std::nullopt;

// Builds the form in which readIni returns a key list: a NUL follows every name, the last one too.
// {"x", "y"} gives four characters, an empty list gives an empty string.
QString nulJoined(const QStringList& names)
{
    QString list;
    for (const QString& name : names)
        list += name + QChar(0);
    return list;
}

struct ReadCase {
    const char* name;
    // Raw bytes and not text, because the encoding and the line ends are part of what is tested.
    QByteArray file; // \data\skript.txt
    const char* section;
    const char* key;
    // Empty both for an entry without a value and for a missing one; readIni does not tell them
    // apart.
    const char* value;
};

// Blanks go first and then one matching pair of quotes, so blanks inside the quotes stay and ""x""
// gives "x" with its inner quotes. A lone quote is no pair and stays. Of equal sections or keys
// only the first counts: with [A] a=1 and then [a] b=3, b is not found. The literal "\xDC"
// "berschrift" is split because a hex escape takes in all hex digits that follow, here the b and
// the e.
const ReadCase kReads[] = {
    {"plain value", "[Start]\r\nAktion1=mesgHallo\r\n", "Start", "Aktion1", "mesgHallo"},
    {"blanks around the value", "[Start]\r\na =  \t wert mit blank \t \r\n", "Start", "a", "wert mit blank"},
    {"blanks around the key", "[Start]\r\n\t a \t= 1\r\n", "Start", "a", "1"},
    {"double quotes", "[Start]\r\na=\"  innen  \"\r\n", "Start", "a", "  innen  "},
    {"single quotes", "[Start]\r\na='x'\r\n", "Start", "a", "x"},
    {"quotes after blanks", "[Start]\r\na=  \"x\"  \r\n", "Start", "a", "x"},
    {"only one pair of quotes", "[Start]\r\na=\"\"x\"\"\r\n", "Start", "a", "\"x\""},
    {"quotes that do not match", "[Start]\r\na=\"x'\r\n", "Start", "a", "\"x'"},
    {"a lone quote", "[Start]\r\na=\"\r\n", "Start", "a", "\""},
    {"quote on one side only", "[Start]\r\na=\"x\r\n", "Start", "a", "\"x"},
    {"value with equals signs", "[Start]\r\na=b=c\r\n", "Start", "a", "b=c"},
    {"section in capitals", "[Start]\r\na=1\r\n", "START", "a", "1"},
    {"section in small letters", "[Start]\r\na=1\r\n", "start", "a", "1"},
    {"key in other case", "[Start]\r\nAktion1=x\r\n", "Start", "AKTION1", "x"},
    {"umlaut section and key in Windows-1252", "[S\xE4tze]\r\n\xDC" "berschrift=Gr\xFC\xDF\r\n", "SÄTZE",
     "überschrift", "Grüß"},
    {"UTF-8 file with BOM", "\xEF\xBB\xBF[S\xC3\xA4tze]\r\nx=Gr\xC3\xBC\xC3\x9F\r\n", "sätze", "X", "Grüß"},
    {"UTF-8 file without BOM", "[H\xC3\xBCtte]\nSchl\xC3\xBCssel=\xCE\xA9mega\n", "HÜTTE", "schlüssel", "Ωmega"},
    {"a second BOM after the first", "\xEF\xBB\xBF\xEF\xBB\xBF[A]\r\na=1\r\n", "A", "a", "1"},
    {"lone CR ends a line", "[A]\ra=1\rb=2\r", "A", "b", "2"},
    {"lone CR ends the value", "[A]\r\na=x\ry\r\n", "A", "a", "x"},
    {"LF line ends", "[A]\na=1\nb=2\n", "A", "b", "2"},
    {"last line without end", "[A]\r\na=1", "A", "a", "1"},
    {"blanks in the header", "  [ Start ]  \r\na=1\r\n", "Start", "a", "1"},
    {"missing section", "[Start]\r\na=1\r\n", "Ende", "a", ""},
    {"missing key", "[Start]\r\na=1\r\n", "Start", "b", ""},
    {"empty value", "[Start]\r\na=\r\n", "Start", "a", ""},
    {"key of another section", "[A]\r\nx=1\r\n[B]\r\ny=2\r\n", "A", "y", ""},
    {"entries before any section belong to none", "x=1\r\n[A]\r\n", "A", "x", ""},
    {"comment line is no entry", "[A]\r\n;a=1\r\n", "A", ";a", ""},
    {"line without equals is no entry", "[A]\r\nabc\r\n", "A", "abc", ""},
    {"first of two equal keys", "[A]\r\na=1\r\nA=2\r\n", "A", "a", "1"},
    {"first of two equal sections", "[A]\r\na=1\r\n[a]\r\na=2\r\nb=3\r\n", "A", "a", "1"},
    {"keys of a second equal section are not read", "[A]\r\na=1\r\n[a]\r\nb=3\r\n", "A", "b", ""},
};

TEST(Profile, ReadsValuesByTheProfileRules)
{
    for (const ReadCase& c : kReads) {
        // A new game folder for each case, so no case can read the file of the one before.
        GameFolder folder;
        folder.write("data/skript.txt", c.file);
        QString value = readIni(folder.game("\\data\\skript.txt"), QString::fromUtf8(c.section),
                                QString::fromUtf8(c.key));
        EXPECT_EQ(value, QString::fromUtf8(c.value)) << c.name;
    }
}

// Runs the same table through a snapshot, so a rule added to kReads is checked for both ways of
// reading.
TEST(Profile, ASnapshotReadsWhatReadIniReads)
{
    for (const ReadCase& c : kReads) {
        GameFolder folder;
        folder.write("data/skript.txt", c.file);
        const ProfileSnapshot snapshot(folder.game("\\data\\skript.txt"));
        EXPECT_EQ(snapshot.readIni(QString::fromUtf8(c.section), QString::fromUtf8(c.key)), QString::fromUtf8(c.value))
            << c.name;
    }
    GameFolder folder;
    folder.write("data/lang.txt", "[A]\r\nlang=" + QByteArray(300, 'x') + "\r\n");
    // The snapshot cuts long values just as readIni does, 300 characters to 254.
    EXPECT_EQ(ProfileSnapshot(folder.game("\\data\\lang.txt")).readIni("A", "lang"), QString(254, u'x'));
    // Taking a snapshot of a missing file is no error; it reads as empty.
    EXPECT_EQ(ProfileSnapshot(folder.game("\\data\\fehlt.txt")).readIni("A", "lang"), QString());
}

TEST(Profile, ValuesAreCutTo254Characters)
{
    struct CutCase {
        const char* name;
        int stored;
        int read;
    };
    // The lengths lie on both sides of the limit: 255 loses one character, 254 and 253 lose none.
    const CutCase cases[] = {{"300 characters", 300, 254}, {"255 characters", 255, 254}, {"254 fit", 254, 254},
                             {"253 fit", 253, 253}};
    for (const CutCase& c : cases) {
        GameFolder folder;
        QByteArray value;
        // Letters run from a to z and start over, so a value cut at the wrong end would differ.
        // The last one kept of a cut value, index 253, is 253 % 26 = 19, a "t".
        for (int i = 0; i < c.stored; ++i)
            value.append(char('a' + i % 26));
        folder.write("data/skript.txt", "[Start]\r\nAktion1=" + value + "\r\n");
        QString read = readIni(folder.game("\\data\\skript.txt"), "Start", QString("Aktion1"));
        EXPECT_EQ(read, QString::fromLatin1(value.left(c.read))) << c.name;
    }
}

TEST(Profile, UncutReadGivesTheWholeStoredValue)
{
    GameFolder folder;
    // 404 characters, well above the 254 at which readIni cuts.
    const QByteArray longScript = "mesg" + QByteArray(400, 'x');
    folder.write("data/skript.txt", "[01]\r\nAktion1=  \"" + longScript + "\"  \r\nAktion2=kurz\r\n");
    const QString script = folder.game("\\data\\skript.txt");
    // The uncut reader differs in length only: it still ignores case in the key and strips blanks
    // and one pair of quotes.
    EXPECT_EQ(readIniUncut(script, "01", "aktion1"), QString::fromLatin1(longScript)) << "blanks and quotes go";
    EXPECT_EQ(readIni(script, "01", QString("Aktion1")).size(), 254) << "the game's readers still cut";
    EXPECT_EQ(readIniUncut(script, "01", "Aktion2"), "kurz");
    EXPECT_EQ(readIniUncut(script, "01", "Aktion3"), "");
    EXPECT_EQ(readIniUncut(folder.game("\\data\\fehlt.txt"), "01", "Aktion1"), "");

    // The limit belongs to reading; a write stores all 404 characters.
    EXPECT_TRUE(writeIni(script, "01", "Aktion2", QString::fromLatin1(longScript)));
    EXPECT_EQ(readIniUncut(script, "01", "Aktion2"), QString::fromLatin1(longScript)) << "written whole";
}

// Checks both forms of the list, the NUL-joined string from readIni and the string list from
// readIniKeyNames, against the same names.
TEST(Profile, NullKeyListsTheSectionsKeyNames)
{
    struct ListCase {
        const char* name;
        QByteArray file;
        const char* section;
        QStringList names;
    };
    // In "a repeated key once" the keys x, y, X give x and y: X equals x without case, and the
    // first spelling stays. Names lose their outer blanks but keep their case, as with " Zeta ".
    const ListCase cases[] = {
        {"two keys", "[A]\r\nerster=1\r\nzweiter=2\r\n", "A", {"erster", "zweiter"}},
        {"names as written, in file order", "[A]\r\n Zeta =1\r\nalpha=2\r\n", "a", {"Zeta", "alpha"}},
        {"a repeated key once", "[A]\r\nx=1\r\ny=2\r\nX=3\r\n", "A", {"x", "y"}},
        {"comments and plain lines left out", "[A]\r\n;c=1\r\nplain\r\nk=\r\n", "A", {"k"}},
        {"only the first of two equal sections", "[A]\r\nx=1\r\n[A]\r\ny=2\r\n", "A", {"x"}},
        {"empty section", "[A]\r\n[B]\r\nb=1\r\n", "A", {}},
        {"missing section", "[B]\r\nb=1\r\n", "A", {}},
    };
    for (const ListCase& c : cases) {
        GameFolder folder;
        folder.write("data/skript.txt", c.file);
        EXPECT_EQ(readIni(folder.game("\\data\\skript.txt"), c.section, kNull), nulJoined(c.names)) << c.name;
        EXPECT_EQ(readIniKeyNames(folder.game("\\data\\skript.txt"), c.section), c.names) << c.name;
    }
}

TEST(Profile, SectionNamesInFileOrderEachOnce)
{
    GameFolder folder;
    // "[ 01 ] Rest" gives 01, as blanks inside the brackets and text after them do not count.
    // "[start]" and "[SÄTZE]" repeat earlier names in other case and are dropped, so umlauts must
    // be compared without case too.
    folder.write("data/skript.txt", "; Kopf\r\n[Start]\r\na=1\r\n[ 01 ] Rest\r\n[start]\r\n[Sätze]\r\n[SÄTZE]\r\n");
    EXPECT_EQ(readIniSectionNames(folder.game("\\data\\skript.txt")), QStringList({"Start", "01", "Sätze"}));
    EXPECT_TRUE(readIniSectionNames(folder.game("\\data\\fehlt.txt")).isEmpty());
}

// A list that is too long keeps 253 characters, one fewer than a cut value. 25 names take 250
// characters; "abc" and its NUL make 254, which fits, while "abcd" makes 255 and leaves only "abc"
// without a NUL.
TEST(Profile, KeyListThatDoesNotFitIsCutTo253)
{
    struct FitCase {
        const char* name;
        int nineCharacterKeys;
        const char* lastKey;
        bool fits;
    };
    // Each nine-character key takes ten characters with its NUL.
    const FitCase cases[] = {
        {"254 characters fit", 25, "abc", true},
        {"255 characters are cut", 25, "abcd", false},
        {"far too many are cut", 40, "x", false},
    };
    for (const FitCase& c : cases) {
        GameFolder folder;
        QByteArray file = "[Image]\r\n";
        QStringList names;
        // Pads the number to four digits, Image0000 and so on, which gives the nine characters the
        // sums rely on.
        for (int i = 0; i < c.nineCharacterKeys; ++i)
            names << QString("Image%1").arg(i, 4, 10, QChar('0'));
        names << c.lastKey;
        for (const QString& name : names)
            file += name.toLatin1() + "=1\r\n";
        folder.write("data/skript.txt", file);
        QString list = readIni(folder.game("\\data\\skript.txt"), "Image", kNull);
        QString full = nulJoined(names);
        EXPECT_EQ(list, c.fits ? full : full.left(253)) << c.name;
        if (!c.fits) {
            // A caller that splits the string at NULs therefore cannot take the last piece for a
            // whole name.
            EXPECT_NE(list.back(), QChar(0)) << c.name << ": the last name is cut short without its NUL";
        }
        EXPECT_EQ(readIniKeyNames(folder.game("\\data\\skript.txt"), "Image"), names) << c.name << ": never cut";
    }
}

struct WriteCase {
    const char* name;
    // Without a file the test still makes the data folder, because a write creates files but no
    // folders.
    const char* before; // nullptr: no file
    const char* section;
    const char* key;
    // Null and "" are different requests: null removes the line, "" leaves the key with nothing
    // after the equals sign.
    const char* value;   // nullptr: the null value
    const char* after;   // nullptr: no file
};

// A replaced value leaves everything up to the equals sign as written, so "  Aktion1 = alt"
// becomes "  Aktion1 =neu". New keys go after the last entry of the section, before closing blank
// lines and comments. Text already in UTF-8 stays so; pure ASCII without a BOM is written as
// Windows-1252, where an omega turns into "?". A value ends at its first line break, so it cannot
// bring in further lines, yet a key such as "[B]" does produce a line that reads as a header.
const WriteCase kWrites[] = {
    {"creates the file", nullptr, "Start", "Aktion1", "mesgHallo", "[Start]\r\nAktion1=mesgHallo\r\n"},
    {"null value creates no file", nullptr, "Start", "a", nullptr, nullptr},
    {"appends a missing section at the end", "[A]\r\na=1\r\n", "B", "b", "2", "[A]\r\na=1\r\n[B]\r\nb=2\r\n"},
    {"ends an open last line first", "[A]\r\na=1", "B", "b", "2", "[A]\r\na=1\r\n[B]\r\nb=2\r\n"},
    {"adds a key after the section's last entry", "[A]\r\na=1\r\n\r\n[B]\r\nb=2\r\n", "A", "c", "3",
     "[A]\r\na=1\r\nc=3\r\n\r\n[B]\r\nb=2\r\n"},
    {"adds a key before the comments that end the section", "[A]\r\na=1\r\n; zu B\r\n[B]\r\n", "a", "c", "3",
     "[A]\r\na=1\r\nc=3\r\n; zu B\r\n[B]\r\n"},
    {"adds the first key right after the header", "[A]\r\n\r\n[B]\r\n", "A", "x", "1",
     "[A]\r\nx=1\r\n\r\n[B]\r\n"},
    {"adds a key at the open end of the file", "[A]\r\na=1", "A", "b", "2", "[A]\r\na=1\r\nb=2\r\n"},
    {"replaces the value in place", "[A]\r\na=1\r\nb=2\r\nc=3\r\n", "A", "b", "neu",
     "[A]\r\na=1\r\nb=neu\r\nc=3\r\n"},
    {"keeps the key as written", "[A]\r\n  Aktion1 = alt\r\n", "a", "AKTION1", "neu", "[A]\r\n  Aktion1 =neu\r\n"},
    {"replaces only the first of two equal keys", "[A]\r\na=1\r\na=2\r\n", "A", "a", "x", "[A]\r\na=x\r\na=2\r\n"},
    {"writes into the first of two equal sections", "[A]\r\n[A]\r\n", "A", "k", "v", "[A]\r\nk=v\r\n[A]\r\n"},
    {"empty value keeps the key", "[A]\r\na=1\r\nb=2\r\n", "A", "a", "", "[A]\r\na=\r\nb=2\r\n"},
    {"null value removes the line", "[A]\r\na=1\r\nb=2\r\nc=3\r\n", "A", "b", nullptr, "[A]\r\na=1\r\nc=3\r\n"},
    {"null value for a missing key", "[A]\r\na=1\r\n", "A", "x", nullptr, "[A]\r\na=1\r\n"},
    {"null value for a missing section", "[A]\r\na=1\r\n", "B", "a", nullptr, "[A]\r\na=1\r\n"},
    {"umlaut section in Windows-1252", "[S\xE4tze]\r\n", "SÄTZE", "Überschrift", "Grüß",
     "[S\xE4tze]\r\n\xDC" "berschrift=Gr\xFC\xDF\r\n"},
    {"characters outside the code page", "[A]\r\n", "A", "a", "Ω", "[A]\r\na=?\r\n"},
    {"LF file stays LF", "[A]\na=1\n", "A", "b", "2", "[A]\na=1\nb=2\n"},
    {"LF file gets LF sections", "[A]\na=1\n", "B", "b", "2", "[A]\na=1\n[B]\nb=2\n"},
    {"UTF-8 file stays UTF-8", "\xEF\xBB\xBF[A]\r\na=1\r\n", "A", "a", "Grüß€",
     "\xEF\xBB\xBF[A]\r\na=Gr\xC3\xBC\xC3\x9F\xE2\x82\xAC\r\n"},
    {"UTF-8 file without BOM stays so", "[H\xC3\xBCtte]\na=1\n", "hütte", "b", "Ωmega",
     "[H\xC3\xBCtte]\na=1\nb=\xCE\xA9mega\n"},
    {"ASCII file takes umlauts in Windows-1252", "[A]\r\na=1\r\n", "A", "a", "Hütte", "[A]\r\na=H\xFCtte\r\n"},
    {"a second BOM stays", "\xEF\xBB\xBF\xEF\xBB\xBF[A]\r\na=1\r\n", "A", "a", "2",
     "\xEF\xBB\xBF\xEF\xBB\xBF[A]\r\na=2\r\n"},
    {"a BOM inside the text stays", "\xEF\xBB\xBF[A]\r\n\xEF\xBB\xBF\r\na=1\r\n", "A", "a", "2",
     "\xEF\xBB\xBF[A]\r\n\xEF\xBB\xBF\r\na=2\r\n"},
    {"CR file gets CR lines", "[A]\ra=1\r", "A", "b", "2", "[A]\ra=1\rb=2\r"},
    {"CR lines are kept on a rewrite", "[A]\ra=1\rb=2", "A", "a", "neu", "[A]\ra=neu\rb=2"},
    {"a lone CR ends the written value", "[A]\r\n", "A", "a", "x\ry", "[A]\r\na=x\r\n"},
    {"a key that opens a section", "[A]\r\na=1\r\n", "A", "[B]", "2", "[A]\r\na=1\r\n[B]=2\r\n"},
    {"a line break ends the value", "[A]\r\n", "A", "a", "zeile1\r\n[B]\r\nb=2", "[A]\r\na=zeile1\r\n"},
    {"comments, blanks and other lines kept byte for byte",
     "; Kopf\r\n\r\n[A]\n\t a = 1 \r\nohne Gleich\r\n;x=y\r\n\r\n[B] ; Rest\r\nb=2",
     "b", "neu", "3",
     "; Kopf\r\n\r\n[A]\n\t a = 1 \r\nohne Gleich\r\n;x=y\r\n\r\n[B] ; Rest\r\nb=2\r\nneu=3\r\n"},
};

TEST(Profile, WritesByTheProfileRules)
{
    for (const WriteCase& c : kWrites) {
        GameFolder folder;
        if (c.before)
            folder.write("data/skript.txt", c.before);
        else
            folder.mkdir("data");
        // Keeps nullptr apart from "", which would otherwise both arrive as an empty string.
        std::optional<QString> value = c.value ? std::optional(QString::fromUtf8(c.value)) : std::nullopt;
        writeIni(folder.game("\\data\\skript.txt"), QString::fromUtf8(c.section), QString::fromUtf8(c.key), value);
        // Covers both directions: a file that should appear and one that must not, as when a null
        // value is written to a missing file.
        EXPECT_EQ(folder.exists("data/skript.txt"), c.after != nullptr) << c.name;
        if (c.after) {
            // Compares raw bytes, so that a changed line end, BOM or comment elsewhere in the file
            // shows up.
            EXPECT_EQ(folder.read("data/skript.txt"), QByteArray(c.after)) << c.name;
        }
    }
}

TEST(Profile, ValueWrittenIsReadBackAndOthersStay)
{
    GameFolder folder;
    folder.mkdir("data/Spielstände");
    const QString save = folder.game("\\data\\Spielstände\\Save1.ini");
    writeIni(save, "CFLAG", "1", QString("5"));
    // The outer blanks do not survive the reading, so this comes back as "7".
    writeIni(save, "CFLAG", "2", QString("  7  "));
    writeIni(save, "BFLAG", "1", QString("True"));
    EXPECT_EQ(readIni(save, "cFLAG", QString("1")), "5") << "written as CFLAG, read as cFLAG";
    EXPECT_EQ(readIni(save, "CFLAG", QString("2")), "7");
    writeIni(save, "CFLAG", "1", QString("6"));
    EXPECT_EQ(readIni(save, "CFLAG", QString("1")), "6") << "seen by the very next read";
    writeIni(save, "CFLAG", "1", kNull);
    EXPECT_EQ(readIni(save, "CFLAG", QString("1")), "");
    // After the removal the section must list only key 2; a left-over "1=" line would show here,
    // although reading key 1 would look the same.
    EXPECT_EQ(readIni(save, "CFLAG", kNull), nulJoined({"2"}));
    EXPECT_EQ(readIni(save, "BFLAG", QString("1")), "True");
}

// The entries take effect in order: 1 is replaced, 2 is added after the last entry, 3 is removed
// and 4 is added with an empty value. That leaves 1, 2, 4.
TEST(Profile, WriteEntriesIsWriteIniForEachInOneRewrite)
{
    GameFolder folder;
    folder.write("Save1.ini", "[BFLAG]\r\n1=False\r\n3=True\r\n");
    writeIniEntries(folder.game("\\Save1.ini"), "bflag",
                    {{"1", QString("True")}, {"2", QString("False")}, {"3", kNull}, {"4", QString("")}});
    EXPECT_EQ(folder.read("Save1.ini"), QByteArray("[BFLAG]\r\n1=True\r\n2=False\r\n4=\r\n"));
}

// Reading must not leave an empty file or folder behind, so the disk is checked after the reads.
TEST(Profile, MissingFilesReadEmptyAndCreateNothing)
{
    GameFolder folder;
    EXPECT_EQ(readIni(folder.game("\\config.ini"), "Skin", QString("Name")), "");
    EXPECT_EQ(readIni(folder.game("\\data\\fehlt\\a.ini"), "A", kNull), "");
    EXPECT_FALSE(folder.exists("config.ini"));
    EXPECT_FALSE(folder.exists("data"));
}

TEST(Profile, PathsAreMatchedWithoutCase)
{
    GameFolder folder;
    folder.write("data/skript.txt", "[01]\r\nImage1=x\r\n");
    EXPECT_EQ(readIni(folder.game("\\DATA\\Skript.TXT"), "01", QString("Image1")), "x");
    EXPECT_EQ(readIni(folder.game("\\\\data\\\\skript.txt"), "01", QString("Image1")), "x") << "doubled separators";
    writeIni(folder.game("\\Data\\SKRIPT.txt"), "01", "Image2", QString("y"));
    // Were the name taken literally, the write through "SKRIPT.txt" would have made a second file
    // beside the first.
    EXPECT_EQ(QDir(folder.real("data")).entryList(QDir::Files), QStringList({"skript.txt"}));
    EXPECT_EQ(readIni(folder.game("\\data\\skript.txt"), "01", QString("Image2")), "y");
}

TEST(Profile, ParentComponentsReachNothingOutsideTheGame)
{
    GameFolder folder;
    // The key a exists in this file, so an empty result can only come from the refusal of the
    // path.
    const QByteArray outside = "[A]\r\na=geheim\r\n";
    GameFolder::writeAt(folder.outside("draussen.ini"), outside);
    EXPECT_EQ(readIni(folder.game("\\..\\draussen.ini"), "A", QString("a")), "");
    writeIni(folder.game("\\..\\draussen.ini"), "A", "a", QString("neu"));
    // Tries to create a file outside, where the line above tries to change one; both must have no
    // effect.
    writeIni(folder.game("\\..\\neu.ini"), "A", "a", QString("neu"));
    EXPECT_EQ(GameFolder::readAt(folder.outside("draussen.ini")), outside);
    EXPECT_FALSE(QFileInfo::exists(folder.outside("neu.ini")));
}

TEST(Profile, WritesThatCannotHappenChangeNothingAndSaySo)
{
    GameFolder folder;
    // Takes the name of the folder, so the path below it cannot exist and nothing can be created
    // there.
    folder.write("data", "a file where a folder should be");
    EXPECT_FALSE(writeIni(folder.game("\\data\\skript.txt"), "A", "a", QString("1")));
    EXPECT_FALSE(writeIni(folder.game("\\fehlt\\skript.txt"), "A", "a", QString("1")));
    EXPECT_FALSE(writeIni(folder.game("\\..\\draussen.ini"), "A", "a", QString("1")));
    EXPECT_EQ(folder.read("data"), QByteArray("a file where a folder should be"));
    EXPECT_FALSE(folder.exists("fehlt"));

    // A folder that bears the name of the file can be found but not read as a file.
    folder.mkdir("ordner.ini");
    EXPECT_FALSE(writeIniEntries(folder.game("\\ordner.ini"), "A", {{"a", QString("1")}}));
    EXPECT_TRUE(QFileInfo(folder.real("ordner.ini")).isDir()) << "what cannot be read is never replaced";
}

// True means that the file now holds what was asked for, not that bytes were written: the second
// and third calls have nothing to change and still succeed.
TEST(Profile, WritesThatHappenSaySo)
{
    GameFolder folder;
    folder.mkdir("data");
    const QString script = folder.game("\\data\\skript.txt");
    EXPECT_TRUE(writeIni(script, "01", "Aktion1", QString("mesgA"))) << "a new file";
    EXPECT_TRUE(writeIni(script, "01", "Aktion1", QString("mesgA"))) << "the file already holds the value";
    EXPECT_TRUE(writeIni(script, "01", "Aktion2", kNull)) << "removing what is not there";
    EXPECT_TRUE(writeIniEntries(script, "01", {{"Aktion1", QString("mesgB")}, {"Aktion2", QString("")}}));
    EXPECT_EQ(folder.read("data/skript.txt"), QByteArray("[01]\r\nAktion1=mesgB\r\nAktion2=\r\n"));
}

TEST(Profile, FailedRewriteLeavesTheOldFile)
{
    GameFolder folder;
    const QByteArray old = "[Start]\r\nAktion1=mesgHallo\r\n";
    folder.write("data/skript.txt", old);
    const QString script = folder.game("\\data\\skript.txt");
    // Reads before the failing write, so that content possibly remembered from this read is tested
    // by the last read as well.
    EXPECT_EQ(readIni(script, "Start", QString("Aktion1")), "mesgHallo");
    {
        // The old file has 28 bytes, so the limit is 38; the new text would need 519. The block
        // ends the limit before the checks that follow.
        FileSizeLimit fullDisk(old.size() + 10);
        EXPECT_FALSE(writeIni(script, "Start", "Aktion1", QString(500, 'x')));
    }
    EXPECT_EQ(folder.read("data/skript.txt"), old);
    // A new value must not be seen in memory when its write failed.
    EXPECT_EQ(readIni(script, "Start", QString("Aktion1")), "mesgHallo");
    // No half-written file may stay beside the old one.
    EXPECT_EQ(QDir(folder.real("data")).entryList(QDir::Files), QStringList({"skript.txt"}));
}

timespec modificationTime(const QString& path)
{
    // Zeroed first, so a failed stat gives the time zero instead of random bytes.
    struct stat st {};
    ::stat(QFile::encodeName(path).constData(), &st);
    return st.st_mtim;
}

// Returns nothing because ASSERT macros need a void function. A failure leaves only this helper;
// the calling test goes on.
void setModificationTime(const QString& path, timespec time)
{
    // The first is the access time, the second the modification time; both are set to the same
    // value.
    timespec times[2] = {time, time};
    ASSERT_EQ(utimensat(AT_FDCWD, QFile::encodeName(path).constData(), times, 0), 0);
}

// Rewrites the file in place, as an editor that does not replace files would: same inode.
void rewriteInPlace(const QString& path, const QByteArray& bytes)
{
    // Closed at the end of the function, which also writes out what is still buffered. A time set
    // after the call is therefore not overwritten by a late write.
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadWrite | QIODevice::Truncate));
    ASSERT_EQ(file.write(bytes), bytes.size());
}

// Each change keeps the size of "[Start]\r\nAktion1=eins\r\n" unless it says otherwise, so that only the
// content tells it apart.
struct ChangeCase {
    const char* name;
    // A plain function pointer, so the lambdas in the table cannot capture anything and get the
    // path as an argument.
    void (*change)(const QString& path);
    const char* value; // Aktion1 afterwards
};

// Each change gets past a different shortcut for telling whether a file is still the same. The
// values eins, zwei, drei and vier all have four letters, so the size says nothing; setting the
// time back takes away the modification time as well; renaming brings in another inode. "fuenf" is
// one byte longer, and the deleted file must read as empty, not as its last content.
const ChangeCase kChanges[] = {
    {"in place, same size",
     [](const QString& path) { rewriteInPlace(path, "[Start]\r\nAktion1=zwei\r\n"); }, "zwei"},
    {"in place, modification time set back as copying tools do",
     [](const QString& path) {
         // Taken before the rewrite and put back after it; the other way round the rewrite would
         // set a new time.
         timespec before = modificationTime(path);
         rewriteInPlace(path, "[Start]\r\nAktion1=drei\r\n");
         setModificationTime(path, before);
     },
     "drei"},
    {"replaced by another file",
     [](const QString& path) {
         // Written under another name first and then renamed over the old file, as programs do
         // that replace files instead of changing them.
         GameFolder::writeAt(path + ".neu", "[Start]\r\nAktion1=vier\r\n");
         ASSERT_EQ(::rename(QFile::encodeName(path + ".neu"), QFile::encodeName(path)), 0);
     },
     "vier"},
    {"grown", [](const QString& path) { rewriteInPlace(path, "[Start]\r\nAktion1=fuenf\r\n"); }, "fuenf"},
    {"deleted", [](const QString& path) { QFile::remove(path); }, ""},
};

TEST(Profile, ChangeByAnotherProgramIsSeenByTheNextRead)
{
    for (const ChangeCase& c : kChanges) {
        GameFolder folder;
        const QString script = folder.game("\\data\\skript.txt");
        folder.write("data/skript.txt", "[Start]\r\nAktion1=eins\r\n");
        ASSERT_EQ(readIni(script, "Start", QString("Aktion1")), "eins") << c.name;
        // The second read finds the file unchanged and must give the same, so the change that
        // follows meets a reader that has seen this state twice.
        ASSERT_EQ(readIni(script, "Start", QString("Aktion1")), "eins") << c.name;
        // Uses the real path, past the profile functions, so they get no hint that the file has
        // changed.
        c.change(folder.real("data/skript.txt"));
        EXPECT_EQ(readIni(script, "Start", QString("Aktion1")), QString(c.value)) << c.name;
    }
}

TEST(Profile, ManyFilesInTurnEachReadTheirOwnValues)
{
    GameFolder folder;
    // Many files in turn, so that a reader that remembers only a few has to drop some and load
    // them again without mixing them up.
    const int files = 40;
    for (int i = 0; i < files; ++i)
        folder.write(QString("data/%1.txt").arg(i), "[A]\r\nwert=" + QByteArray::number(i) + "\r\n");
    for (int round = 0; round < 3; ++round) {
        for (int i = 0; i < files; ++i) {
            QString file = folder.game(QString("\\data\\%1.txt").arg(i));
            // File 7 reads 7 in rounds 0 and 1, is then rewritten to 107 and must read 107 in
            // round 2.
            int expected = round == 2 ? i + 100 : i;
            ASSERT_EQ(readIni(file, "A", QString("wert")), QString::number(expected)) << "round " << round;
            if (round == 1)
                writeIni(file, "A", "wert", QString::number(i + 100));
        }
    }
}

TEST(Profile, ChangeRightAfterOwnWriteIsSeen)
{
    GameFolder folder;
    const QString script = folder.game("\\skript.txt");
    writeIni(script, "Start", "Aktion1", QString("eins"));
    // Follows at once and keeps the size, so neither the length nor a coarse modification time
    // need tell this text from the function's own write.
    rewriteInPlace(folder.real("skript.txt"), "[Start]\r\nAktion1=zwei\r\n");
    EXPECT_EQ(readIni(script, "Start", QString("Aktion1")), "zwei");
    writeIni(script, "Start", "Aktion2", QString("x"));
    EXPECT_EQ(folder.read("skript.txt"), QByteArray("[Start]\r\nAktion1=zwei\r\nAktion2=x\r\n"))
        << "the write builds on what another program left";
}

TEST(Profile, WritesFollowedByReadsAgree)
{
    GameFolder folder;
    folder.write("data/skript.txt", "[A]\r\na=1\r\n");
    const QString script = folder.game("\\data\\skript.txt");
    // Gives the line "[B]=2". As it begins with a bracketed name it is a section header, and the
    // text after the bracket is ignored.
    writeIni(script, "A", "[B]", QString("2"));
    EXPECT_EQ(readIni(script, "B", kNull), QString()) << "the new line is a header of an empty section";
    writeIni(script, "b", "x", QString("3"));
    EXPECT_EQ(readIni(script, "B", QString("x")), "3");
    // Removes the only entry of A and adds it again; the new line must go right after the header
    // of A, not to the end of the file behind B.
    writeIni(script, "A", "a", kNull);
    writeIni(script, "A", "a", QString("4"));
    EXPECT_EQ(readIni(script, "A", QString("a")), "4");
    EXPECT_EQ(folder.read("data/skript.txt"), QByteArray("[A]\r\na=4\r\n[B]=2\r\nx=3\r\n"));
    writeIni(script, "A", "a", QString("Ωmega"));
    EXPECT_EQ(readIni(script, "A", QString("a")), "?mega") << "a Windows-1252 file cannot hold it";

    // "[c=1" has no closing bracket, so it is still an ordinary entry. With the value "]" the same
    // line becomes "[c=]", a header for a section named "c=", and the key is gone.
    writeIni(script, "A", "[c", QString("1"));
    EXPECT_EQ(readIni(script, "A", QString("[c")), "1");
    writeIni(script, "A", "[c", QString("]"));
    EXPECT_EQ(readIni(script, "A", QString("[c")), "") << "the line \"[c=]\" opens a section";
    EXPECT_EQ(readIni(script, "c=", kNull), QString());
    writeIni(script, "c=", "d", QString("5"));
    EXPECT_EQ(readIni(script, "C=", QString("d")), "5");
}

// A line added with a lone CR end before a blank LF line (or a line removed between the two) joins the two
// ends into one CR LF: the blank line is gone, and later writes and reads must know it.
TEST(Profile, ALoneCrMeetingAnLfBecomesOneLineEnd)
{
    GameFolder folder;
    // The first line end is a lone CR, so added lines get one too. "k=1" with its CR lands before
    // the blank line's LF, and the two make one CR LF; "m=2" then goes straight before [B].
    folder.write("a.ini", "t\r[A]\n\n[B]\nb=1\n");
    const QString file = folder.game("\\a.ini");
    writeIniEntries(file, "A", {{"k", QString("1")}, {"m", QString("2")}});
    EXPECT_EQ(folder.read("a.ini"), QByteArray("t\r[A]\nk=1\r\nm=2\r[B]\nb=1\n"));
    EXPECT_EQ(readIni(file, "A", kNull), nulJoined({"k", "m"}));
    EXPECT_EQ(readIni(file, "B", QString("b")), "1");

    // Here the removal joins them: without the line x=1 the CR after [A] meets the LF of the blank
    // line. The first line end is then CR LF, and y=2 is written with it.
    folder.write("c.ini", "[A]\rx=1\r\n\n[B]\n");
    writeIniEntries(folder.game("\\c.ini"), "A", {{"x", kNull}, {"y", QString("2")}});
    EXPECT_EQ(folder.read("c.ini"), QByteArray("[A]\r\ny=2\r\n[B]\n")) << "the file's first line end is CR LF now";
    EXPECT_EQ(readIni(folder.game("\\c.ini"), "A", QString("y")), "2");
}

TEST(Profile, RemovingTheFirstOfTwoEqualKeysLetsTheSecondCount)
{
    GameFolder folder;
    folder.write("a.ini", "[A]\r\nk=1\r\nx=0\r\nK=2\r\n");
    writeIni(folder.game("\\a.ini"), "A", "k", kNull);
    EXPECT_EQ(readIni(folder.game("\\a.ini"), "A", QString("k")), "2");
    // The second key now stands for the name, in its own spelling and at its own place after x.
    EXPECT_EQ(readIni(folder.game("\\a.ini"), "A", kNull), nulJoined({"x", "K"}));
}

// Made sparse, so that the test writes nothing of its size.
void makeSparseFile(const QString& path, qint64 size)
{
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    // Extends the file without writing any data to it.
    ASSERT_TRUE(file.resize(size));
}

TEST(Profile, AFileTooLargeForAGameFileIsRefusedByName)
{
    GameFolder folder;
    folder.mkdir("data");
    // 67108865 bytes, one more than 64 MiB.
    makeSparseFile(folder.real("data/skript.txt"), (64 << 20) + 1);
    const QString script = folder.game("\\data\\skript.txt");
    // The plus turns each lambda into a plain function pointer. Without it the two would have
    // different types and could not stand in one list. Reading and writing are both tried, as a
    // write has to read the file first.
    for (auto access : {+[](const QString& f) { readIni(f, "A", QString("a")); },
                        +[](const QString& f) { writeIni(f, "A", "a", QString("1")); }}) {
        try {
            access(script);
            // Reached only if the call returns normally; the loop then still tries the other one.
            ADD_FAILURE() << "no error";
        } catch (const RuntimeError& e) {
            // The message has to name the real path, spelled as on disk, not the game path with
            // its backslashes.
            EXPECT_TRUE(e.message().contains(folder.real("data/skript.txt"))) << e.message().toStdString();
            EXPECT_TRUE(e.message().contains(QString::fromUtf8("zu groß"))) << e.message().toStdString();
        }
    }
    EXPECT_EQ(QFileInfo(folder.real("data/skript.txt")).size(), (64 << 20) + 1) << "nothing written";
}

#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
// GCC tells of sanitizers through macros, Clang through __has_feature. The latter is used in an
// #if of its own, because a preprocessor that does not know it could not parse the call.
#define UNDER_SANITIZER 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer) || __has_feature(memory_sanitizer)
#define UNDER_SANITIZER 1
#endif
#endif

// A file whose model needs more memory than the process may have: the read says so; the program does not
// end. Runs in a child process whose address space is cut to a little above what it already uses.
TEST(Profile, RunningOutOfMemoryIsAnErrorNotAnEnd)
{
#ifdef UNDER_SANITIZER
    GTEST_SKIP() << "the sanitizers reserve more address space than any limit leaves";
#else
    GameFolder folder;
    QByteArray sections;
    // Reserved in full, so that adding millions of small pieces does not copy the buffer again and
    // again.
    sections.reserve(40 << 20);
    // Makes about 2.7 million tiny sections in 40 MiB. The file stays below the size refused in
    // the test above, but holding every section and entry apart takes much more memory than the
    // text.
    for (int i = 0; sections.size() < (40 << 20); ++i)
        sections += "[" + QByteArray::number(i) + "]\r\nk=v\r\n";
    folder.write("data/skript.txt", sections);
    // The text is on disk now; dropping it keeps the child process from starting with 40 MiB it
    // does not need.
    sections = {};
    const QString script = folder.game("\\data\\skript.txt");
    auto readWithLittleMemory = [&] {
        QFile status("/proc/self/statm");
        status.open(QIODevice::ReadOnly);
        // The first number in statm is the size of the whole address space, counted in pages.
        const rlim_t pages = status.readAll().split(' ').value(0).toULongLong();
        // The limit is given in bytes, hence the page size; 100 MiB on top leave room for the
        // file's text but not for its model.
        const rlim_t limit = pages * rlim_t(sysconf(_SC_PAGESIZE)) + (100 << 20);
        rlimit space{limit, limit};
        // Also lowers the hard limit, which an ordinary process cannot raise again, so this must
        // run only in the child.
        setrlimit(RLIMIT_AS, &space);
        try {
            readIni(script, "7", QString("k"));
        } catch (const RuntimeError& e) {
            // 0 means the expected message, 2 a RuntimeError about something else, and 3 further
            // down a read that succeeded. Any other exception would end the child by a signal,
            // which does not match exit code 0 either.
            std::exit(e.message().contains("Arbeitsspeicher") ? 0 : 2);
        }
        std::exit(3);
    };
    // Runs the lambda in a child process and compares its exit code; the limit ends with that
    // process, so later tests keep their memory.
    EXPECT_EXIT(readWithLittleMemory(), testing::ExitedWithCode(0), "");
#endif
}

} // namespace
