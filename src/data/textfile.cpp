/*
 * Turns the bytes of a text file into lines of QString and back. Reading runs from readFileBytes
 * through decodeTextFile, which settles the encoding once for the whole file, cuts the raw bytes
 * with lineAt and decodes each piece by itself. Cutting before decoding is sound because CR and LF
 * are single bytes below 0x80, which never occur inside a longer UTF-8 sequence. Writing joins the
 * same parts again in encodeTextFile: mark, text, line end. The functions share no state beyond
 * the constant tables.
 */
#include "textfile.h"

#include "atomicfile.h"
#include "errors.h"
#include "fileread.h"

#include <array>
#include <limits>

namespace {

// 0x80-0x9F of Windows-1252; the undefined bytes keep their own number.
constexpr std::array<char16_t, 32> kHighControls = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160, 0x2039, 0x0152,
    0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014, 0x02DC, 0x2122,
    0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178,
};

// The byte minus 0x80 is the index: 0x80 gives entry 0, U+20AC, and 0x9F gives entry 31, U+0178.
// Other bytes are their own character number.
constexpr char16_t decodeByte(uint8_t byte)
{
    return byte >= 0x80 && byte <= 0x9F ? kHighControls[byte - 0x80] : char16_t(byte);
}

// The byte of the character, or nothing when the code page lacks it.
std::optional<char> encodeChar(char16_t c)
{
    // U+0080 to U+009F are left to the table on purpose: U+0081 stands at index 1 and gives byte
    // 0x81, while U+0080 is not in it and gives nothing.
    if (c < 0x80 || (c >= 0xA0 && c <= 0xFF))
        return char(c);
    for (size_t i = 0; i < kHighControls.size(); ++i) {
        if (kHighControls[i] == c)
            return char(0x80 + i);
    }
    return std::nullopt;
}

constexpr QByteArrayView kUtf8Bom("\xEF\xBB\xBF", 3);

bool hasHighBytes(QByteArrayView bytes)
{
    for (char b : bytes) {
        // Where char is signed, 0xE4 is -28; without the cast the comparison would never be true.
        if (uint8_t(b) >= 0x80)
            return true;
    }
    return false;
}

bool continuation(uint8_t b) { return (b & 0xC0) == 0x80; }

// UTF-8 decoding drops a leading byte order mark; here every mark is a character of the text.
QString decodeUtf8(QByteArrayView bytes)
{
    // Each leading mark is taken off by hand, so fromUtf8 gets bytes that no longer start with
    // one: EF BB BF 41 becomes U+FEFF and "A".
    QString text;
    while (bytes.startsWith(kUtf8Bom)) {
        text += QChar(0xFEFF);
        bytes = bytes.sliced(kUtf8Bom.size());
    }
    return text.isEmpty() ? QString::fromUtf8(bytes) : text + QString::fromUtf8(bytes);
}

} // namespace

LineEnd TextFile::newLineEnd() const
{
    for (const TextLine& line : lines) {
        if (line.end != LineEnd::None)
            return line.end;
    }
    return LineEnd::CrLf;
}

QString decodeWindows1252(QByteArrayView bytes)
{
    // One byte makes exactly one UTF-16 unit, so the string can be sized up front; the loop must
    // fill every unit, as they start uninitialized.
    QString text(bytes.size(), Qt::Uninitialized);
    QChar* out = text.data();
    for (qsizetype i = 0; i < bytes.size(); ++i)
        out[i] = QChar(decodeByte(uint8_t(bytes[i])));
    return text;
}

QByteArray encodeWindows1252(QStringView text)
{
    QByteArray bytes;
    bytes.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        // Surrogates have no byte in the table, so a high half gives the "?" and its low half is
        // skipped below; a lone half gives a "?" too.
        bytes.append(encodeChar(text[i].unicode()).value_or('?'));
        if (text[i].isHighSurrogate() && i + 1 < text.size() && text[i + 1].isLowSurrogate())
            ++i; // one "?" for the whole character
    }
    return bytes;
}

bool fitsWindows1252(QStringView text)
{
    for (QChar c : text) {
        if (!encodeChar(c.unicode()))
            return false;
    }
    return true;
}

bool isValidUtf8(QByteArrayView bytes)
{
    const qsizetype n = bytes.size();
    qsizetype i = 0;
    while (i < n) {
        const uint8_t b = uint8_t(bytes[i]);
        if (b < 0x80) {
            ++i;
            continue;
        }
        int length = 0;
        // Only the second byte has a narrowed range. E0 80 80 fails because 0x80 is below 0xA0,
        // and ED A0 80, which would be U+D800, because 0xA0 is above 0x9F.
        uint8_t low = 0x80, high = 0xBF; // the range of the second byte
        // C0 and C1 could only start overlong forms of ASCII, and 80 to BF cannot start a
        // character; both end in the last branch.
        if (b >= 0xC2 && b <= 0xDF) {
            length = 2;
        } else if (b >= 0xE0 && b <= 0xEF) {
            length = 3;
            if (b == 0xE0)
                low = 0xA0; // no overlong forms
            if (b == 0xED)
                high = 0x9F; // no surrogates
        } else if (b >= 0xF0 && b <= 0xF4) {
            length = 4;
            if (b == 0xF0)
                low = 0x90;
            if (b == 0xF4)
                high = 0x8F; // nothing above U+10FFFF
        } else {
            return false;
        }
        // A sequence cut off by the end of the bytes is invalid. This must come before the reads
        // below, which rely on all its bytes being there.
        if (i + length > n)
            return false;
        const uint8_t second = uint8_t(bytes[i + 1]);
        if (second < low || second > high)
            return false;
        for (int k = 2; k < length; ++k) {
            if (!continuation(uint8_t(bytes[i + k])))
                return false;
        }
        i += length;
    }
    return true;
}

DetectedEncoding detectEncoding(QByteArrayView bytes)
{
    // The mark itself has high bytes, so marked ASCII gets past the first test. A mark before
    // invalid UTF-8 counts as Windows-1252 text from offset 0, and its three bytes stay ordinary
    // characters.
    if (!hasHighBytes(bytes) || !isValidUtf8(bytes))
        return {TextEncoding::Windows1252, 0};
    if (bytes.startsWith(kUtf8Bom))
        return {TextEncoding::Utf8WithBom, kUtf8Bom.size()};
    return {TextEncoding::Utf8, 0};
}

QString decodeText(QByteArrayView bytes, TextEncoding encoding)
{
    return encoding == TextEncoding::Windows1252 ? decodeWindows1252(bytes) : decodeUtf8(bytes);
}

QByteArray encodeText(QStringView text, TextEncoding encoding)
{
    // Both UTF-8 kinds encode alike here; the mark is added once per file, in encodeTextFile.
    return encoding == TextEncoding::Windows1252 ? encodeWindows1252(text) : text.toUtf8();
}

QByteArrayView lineEndBytes(LineEnd end)
{
    switch (end) {
    case LineEnd::Lf: return "\n";
    case LineEnd::CrLf: return "\r\n";
    case LineEnd::Cr: return "\r";
    case LineEnd::None: break;
    }
    return {};
}

QString firstLine(const QString& text)
{
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (text[i] == u'\r' || text[i] == u'\n')
            return text.first(i);
    }
    return text;
}

LineSpan lineAt(QByteArrayView bytes, qsizetype start)
{
    const char* data = bytes.data();
    const qsizetype n = bytes.size();
    // In "a\r\nb", start 0 gives text end 1 and next 3 with CrLf; start 3 gives 4 and 4 with None.
    for (qsizetype i = start; i < n; ++i) {
        if (data[i] == '\n')
            return {i, i + 1, LineEnd::Lf};
        if (data[i] == '\r') {
            if (i + 1 < n && data[i + 1] == '\n')
                return {i, i + 2, LineEnd::CrLf};
            return {i, i + 1, LineEnd::Cr};
        }
    }
    return {n, n, LineEnd::None};
}

TextFile decodeTextFile(QByteArrayView bytes)
{
    const DetectedEncoding detected = detectEncoding(bytes);
    TextFile file;
    file.encoding = detected.encoding;
    // Each step moves forward, since next is greater than a start inside the bytes. The loop ends
    // at the size, so "a\r\n" is one line with no empty one after it, and an empty file has no
    // lines.
    for (qsizetype start = detected.textStart; start < bytes.size();) {
        const LineSpan line = lineAt(bytes, start);
        file.lines.append({decodeText(bytes.sliced(start, line.textEnd - start), detected.encoding), line.end});
        start = line.next;
    }
    return file;
}

QByteArray encodeTextFile(const TextFile& file)
{
    QByteArray bytes;
    if (file.encoding == TextEncoding::Utf8WithBom)
        bytes += kUtf8Bom;
    for (const TextLine& line : file.lines) {
        bytes += encodeText(line.text, file.encoding);
        bytes += lineEndBytes(line.end);
    }
    return bytes;
}

std::optional<QByteArray> readFileBytes(const QString& realPath)
{
    FileRead read = readWholeFile(realPath, std::numeric_limits<int64_t>::max());
    // A failed read throws instead of returning nothing, so a caller can tell it from a missing
    // file.
    if (read.outcome == FileRead::Outcome::Failed)
        throw RuntimeError(readFailureMessage(realPath, read.failure));
    if (!read.read())
        return std::nullopt;
    return std::move(read.file.bytes);
}

std::optional<TextFile> readTextFile(const QString& realPath)
{
    std::optional<QByteArray> bytes = readFileBytes(realPath);
    if (!bytes)
        return std::nullopt;
    return decodeTextFile(*bytes);
}

bool writeFileBytes(const QString& realPath, QByteArrayView bytes)
{
    return replaceFile(realPath, bytes).has_value();
}
