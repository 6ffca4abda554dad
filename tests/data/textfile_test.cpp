/*
 * Checks how bytes become text lines and turn back into bytes, then how bytes reach and leave the
 * disk. Tables drive the first part: a case is decoded, the result is compared, and the same
 * TextFile is encoded again and must give the input bytes. The encoding is judged for the file as
 * a whole, while line ends are kept line by line. The disk tests work in a GameFolder and also
 * look for leftovers beside the written file.
 */
#include "data/textfile.h"
#include "datafixture.h"

namespace {

struct ByteCase {
    const char* name;
    unsigned char byte;
    char16_t character;
};

// Five bytes have no character in Windows-1252: 0x81, 0x8D, 0x8F, 0x90 and 0x9D. They decode to
// the code point of the same number, so 0x81 becomes U+0081 and can be encoded again without loss.
// From 0xA0 upwards byte and code point are equal, but 0x80 becomes U+20AC.
const ByteCase kBytes[] = {
    {"euro sign", 0x80, 0x20AC},
    {"undefined 0x81 keeps its number", 0x81, 0x0081},
    {"low quotation mark", 0x84, 0x201E},
    {"S with caron", 0x8A, 0x0160},
    {"undefined 0x8D", 0x8D, 0x008D},
    {"undefined 0x8F", 0x8F, 0x008F},
    {"undefined 0x90", 0x90, 0x0090},
    {"en dash", 0x96, 0x2013},
    {"undefined 0x9D", 0x9D, 0x009D},
    {"Y with diaeresis", 0x9F, 0x0178},
    {"no-break space", 0xA0, 0x00A0},
    {"a umlaut", 0xE4, 0x00E4},
    {"sharp s", 0xDF, 0x00DF},
    {"U umlaut", 0xDC, 0x00DC},
    {"ASCII", 'A', u'A'},
};

TEST(TextFile, Windows1252Table)
{
    for (const ByteCase& c : kBytes) {
        QByteArray byte(1, char(c.byte));
        EXPECT_EQ(decodeWindows1252(byte), QString(QChar(c.character))) << c.name;
        EXPECT_EQ(encodeWindows1252(QString(QChar(c.character))), byte) << c.name;
    }
}

TEST(TextFile, EveryByteSurvivesDecodeAndEncode)
{
    QByteArray all;
    // The counter is an int because an unsigned char would wrap before reaching 256. The zero byte
    // is included, so the conversion must go by length.
    for (int b = 0; b < 256; ++b)
        all.append(char(b));
    EXPECT_EQ(encodeWindows1252(decodeWindows1252(all)), all);
}

TEST(TextFile, CharactersOutsideTheCodePageBecomeQuestionMarks)
{
    EXPECT_EQ(encodeWindows1252(QString::fromUtf8("Ω€")), QByteArray("?\x80"));
    EXPECT_EQ(encodeWindows1252(QString::fromUtf8("a😀b")), QByteArray("a?b")) << "one mark per character";
}

struct DecodeCase {
    const char* name;
    QByteArray bytes;
    TextEncoding encoding;
    QStringList lines;
    QList<LineEnd> ends;
};

// A line end closes its line without opening another: a LF b LF is two lines, and an empty file
// has none. In a CR CR LF b the first CR has no LF after it and ends a on its own, the second
// pairs with the LF and ends an empty line, and b stays open with LineEnd::None.
const DecodeCase kDecodes[] = {
    {"CR LF lines", "a\r\nb\r\n", TextEncoding::Windows1252, {"a", "b"}, {LineEnd::CrLf, LineEnd::CrLf}},
    {"LF lines", "a\nb\n", TextEncoding::Windows1252, {"a", "b"}, {LineEnd::Lf, LineEnd::Lf}},
    {"mixed ends, last line open", "a\r\nb\nc", TextEncoding::Windows1252, {"a", "b", "c"},
     {LineEnd::CrLf, LineEnd::Lf, LineEnd::None}},
    {"lone CR ends a line", "a\rb\n", TextEncoding::Windows1252, {"a", "b"}, {LineEnd::Cr, LineEnd::Lf}},
    {"CR before CR LF", "a\r\r\nb", TextEncoding::Windows1252, {"a", "", "b"},
     {LineEnd::Cr, LineEnd::CrLf, LineEnd::None}},
    {"LF CR is two ends", "a\n\rb\r", TextEncoding::Windows1252, {"a", "", "b"},
     {LineEnd::Lf, LineEnd::Cr, LineEnd::Cr}},
    {"blank lines", "\r\n\r\nx\r\n", TextEncoding::Windows1252, {"", "", "x"},
     {LineEnd::CrLf, LineEnd::CrLf, LineEnd::CrLf}},
    {"empty file", "", TextEncoding::Windows1252, {}, {}},
};

TEST(TextFile, DecodesLinesAndTheirEndsAndEncodesBackUnchanged)
{
    for (const DecodeCase& c : kDecodes) {
        TextFile file = decodeTextFile(c.bytes);
        EXPECT_EQ(file.encoding, c.encoding) << c.name;
        QStringList lines;
        QList<LineEnd> ends;
        for (const TextLine& line : file.lines) {
            lines << line.text;
            ends << line.end;
        }
        EXPECT_EQ(lines, c.lines) << c.name;
        EXPECT_EQ(ends, c.ends) << c.name;
        EXPECT_EQ(encodeTextFile(file), c.bytes) << c.name;
    }
}

struct EncodingCase {
    const char* name;
    QByteArray bytes;
    TextEncoding encoding;
    QString text; // the file's text after its mark, line ends included
};

// One invalid sequence makes the whole file Windows-1252. In H C3 tte the byte C3 calls for a
// continuation byte, but t (0x74) is none, so C3 is read as Ã. Of the stricter cases, C0 AE would
// be U+002E in two bytes, ED A0 80 the surrogate U+D800, and F4 90 80 80 the value U+110000.
const EncodingCase kEncodings[] = {
    {"ASCII only", "[Start]\r\n", TextEncoding::Windows1252, QString::fromUtf8("[Start]\r\n")},
    {"umlauts in Windows-1252", "[S\xE4tze]\r\n", TextEncoding::Windows1252, QString::fromUtf8("[Sätze]\r\n")},
    {"Windows-1252 that looks almost like UTF-8", "H\xC3tte\r\n", TextEncoding::Windows1252, QString::fromUtf8("HÃtte\r\n")},
    {"UTF-8 with BOM", "\xEF\xBB\xBF[S\xC3\xA4tze]\n", TextEncoding::Utf8WithBom, QString::fromUtf8("[Sätze]\n")},
    {"UTF-8 with BOM, ASCII text", "\xEF\xBB\xBF[A]\n", TextEncoding::Utf8WithBom, QString::fromUtf8("[A]\n")},
    {"BOM but invalid UTF-8 stays 8-bit", "\xEF\xBB\xBF\xE4\r\n", TextEncoding::Windows1252, QString::fromUtf8("ï»¿ä\r\n")},
    {"UTF-8 without BOM holding umlauts", "H\xC3\xBCtte\r\n", TextEncoding::Utf8, QString::fromUtf8("Hütte\r\n")},
    {"UTF-8 without BOM, four-byte character", "\xF0\x9F\x98\x80\n", TextEncoding::Utf8, QString::fromUtf8("😀\n")},
    {"a second BOM is text", "\xEF\xBB\xBF\xEF\xBB\xBFx", TextEncoding::Utf8WithBom, QString(QChar(0xFEFF)) + u'x'},
    {"overlong form is no UTF-8", "\xC0\xAE", TextEncoding::Windows1252, QString::fromUtf8("À®")},
    {"encoded surrogate is no UTF-8", "\xED\xA0\x80", TextEncoding::Windows1252, QString::fromUtf8("í\u00A0€")},
    {"above U+10FFFF is no UTF-8", "\xF4\x90\x80\x80", TextEncoding::Windows1252, QString::fromUtf8("ô\u0090€€")},
    {"cut-off sequence is no UTF-8", "Gr\xC3", TextEncoding::Windows1252, QString::fromUtf8("GrÃ")},
};

TEST(TextFile, EncodingFollowsTheBytesAndIsWrittenBackAsItCame)
{
    for (const EncodingCase& c : kEncodings) {
        const TextFile file = decodeTextFile(c.bytes);
        EXPECT_EQ(file.encoding, c.encoding) << c.name;
        QString text;
        for (const TextLine& line : file.lines)
            text += line.text + QString::fromLatin1(lineEndBytes(line.end).toByteArray());
        EXPECT_EQ(text, c.text) << c.name;
        EXPECT_EQ(encodeTextFile(file), c.bytes) << c.name;
    }
}

TEST(TextFile, AddedLinesFollowTheFilesStyle)
{
    EXPECT_EQ(decodeTextFile("a\nb\r\n").newLineEnd(), LineEnd::Lf) << "the first line end sets the style";
    EXPECT_EQ(decodeTextFile("a\r\nb\n").newLineEnd(), LineEnd::CrLf);
    EXPECT_EQ(decodeTextFile("a\rb\n").newLineEnd(), LineEnd::Cr);
    // The single line has LineEnd::None, which could not separate an added line from it, so a
    // fallback is needed.
    EXPECT_EQ(decodeTextFile("a").newLineEnd(), LineEnd::CrLf) << "CR LF when the file has no line end";
    EXPECT_EQ(decodeTextFile("").newLineEnd(), LineEnd::CrLf);
}

TEST(TextFile, Utf8FileIsWrittenBackAsUtf8WithBom)
{
    // The literal is split because a hex escape takes in all hex digits that follow; unsplit, the
    // a of a=1 would join the last escape.
    TextFile file = decodeTextFile("\xEF\xBB\xBF" "a=1\r\n");
    file.lines[0].text = QString::fromUtf8("a=Grüß €");
    EXPECT_EQ(encodeTextFile(file), QByteArray("\xEF\xBB\xBF" "a=Gr\xC3\xBC\xC3\x9F \xE2\x82\xAC\r\n"));
}

TEST(TextFile, ReadsMissingFilesAndFoldersAsNothing)
{
    GameFolder folder;
    folder.mkdir("data");
    EXPECT_FALSE(readFileBytes(folder.real("fehlt.txt")));
    EXPECT_FALSE(readTextFile(folder.real("data"))) << "a folder is no text file";
    folder.write("a.txt", "x\r\n");
    ASSERT_TRUE(readFileBytes(folder.real("a.txt")));
    EXPECT_EQ(*readFileBytes(folder.real("a.txt")), QByteArray("x\r\n"));
}

TEST(TextFile, RewriteReplacesTheWholeFile)
{
    GameFolder folder;
    folder.write("a.txt", "a long old content\r\n");
    // The new content has 5 bytes and the old 20; writing over it without cutting would leave 15
    // old bytes at the end.
    ASSERT_TRUE(writeFileBytes(folder.real("a.txt"), "new\r\n"));
    EXPECT_EQ(folder.read("a.txt"), QByteArray("new\r\n"));
    EXPECT_EQ(QDir(folder.program()).entryList(QDir::Files | QDir::Hidden), QStringList({"a.txt"}))
        << "nothing left beside it";
}

TEST(TextFile, FailedRewriteLeavesTheOldFileByteForByte)
{
    GameFolder folder;
    const QByteArray old = "[Start]\r\nAktion1=mesgHallo\r\n";
    folder.write("skript.txt", old);
    bool written = true;
    {
        // The old file has 28 bytes, so the limit is 38 and the 4096 bytes cannot be written in
        // full. The block ends the limit before the checks run.
        FileSizeLimit fullDisk(old.size() + 10);
        written = writeFileBytes(folder.real("skript.txt"), QByteArray(4096, 'x'));
    }
    EXPECT_FALSE(written);
    EXPECT_EQ(folder.read("skript.txt"), old);
    EXPECT_EQ(QDir(folder.program()).entryList(QDir::Files | QDir::Hidden), QStringList({"skript.txt"}))
        << "the half-written copy is removed";
}

TEST(TextFile, WriteBelowARegularFileFails)
{
    GameFolder folder;
    folder.write("data", "not a folder");
    // data is a file, so it cannot hold a.txt; the write must not clear it away to make a folder.
    EXPECT_FALSE(writeFileBytes(folder.real("data/a.txt"), "x"));
    EXPECT_EQ(folder.read("data"), QByteArray("not a folder"));
}

} // namespace
