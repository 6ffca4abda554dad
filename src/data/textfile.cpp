#include "textfile.h"

#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QStringDecoder>
#include <array>

namespace {

// 0x80-0x9F of Windows-1252; the undefined bytes keep their own number.
constexpr std::array<char16_t, 32> kHighControls = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160, 0x2039, 0x0152,
    0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014, 0x02DC, 0x2122,
    0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178,
};

constexpr char16_t decodeByte(uint8_t byte)
{
    return byte >= 0x80 && byte <= 0x9F ? kHighControls[byte - 0x80] : char16_t(byte);
}

char encodeChar(char16_t c)
{
    if (c < 0x80 || (c >= 0xA0 && c <= 0xFF))
        return char(c);
    for (size_t i = 0; i < kHighControls.size(); ++i) {
        if (kHighControls[i] == c)
            return char(0x80 + i);
    }
    return '?';
}

constexpr QByteArrayView kUtf8Bom("\xEF\xBB\xBF", 3);

// The text after the byte order mark when the file is a valid UTF-8 file with one.
std::optional<QString> decodeUtf8WithBom(QByteArrayView bytes)
{
    if (!bytes.startsWith(kUtf8Bom))
        return std::nullopt;
    QStringDecoder decoder(QStringDecoder::Utf8, QStringConverter::Flag::Stateless);
    QString text = decoder.decode(bytes.sliced(kUtf8Bom.size()));
    if (decoder.hasError())
        return std::nullopt;
    return text;
}

QList<TextLine> splitLines(QStringView text)
{
    QList<TextLine> lines;
    qsizetype start = 0;
    while (start < text.size()) {
        qsizetype lf = text.indexOf(u'\n', start);
        if (lf < 0) {
            lines.append({text.sliced(start).toString(), LineEnd::None});
            break;
        }
        bool cr = lf > start && text[lf - 1] == u'\r';
        qsizetype length = lf - start - (cr ? 1 : 0);
        lines.append({text.sliced(start, length).toString(), cr ? LineEnd::CrLf : LineEnd::Lf});
        start = lf + 1;
    }
    return lines;
}

QStringView lineEndText(LineEnd end)
{
    switch (end) {
    case LineEnd::Lf: return u"\n";
    case LineEnd::CrLf: return u"\r\n";
    case LineEnd::None: break;
    }
    return {};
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
        bytes.append(encodeChar(text[i].unicode()));
        if (text[i].isHighSurrogate() && i + 1 < text.size() && text[i + 1].isLowSurrogate())
            ++i; // one "?" for the whole character
    }
    return bytes;
}

TextFile decodeTextFile(QByteArrayView bytes)
{
    TextFile file;
    if (std::optional<QString> utf8 = decodeUtf8WithBom(bytes)) {
        file.encoding = TextEncoding::Utf8WithBom;
        file.lines = splitLines(*utf8);
    } else {
        file.lines = splitLines(decodeWindows1252(bytes));
    }
    return file;
}

QByteArray encodeTextFile(const TextFile& file)
{
    QString text;
    for (const TextLine& line : file.lines) {
        text += line.text;
        text += lineEndText(line.end);
    }
    if (file.encoding == TextEncoding::Utf8WithBom)
        return kUtf8Bom.toByteArray() + text.toUtf8();
    return encodeWindows1252(text);
}

std::optional<QByteArray> readFileBytes(const QString& realPath)
{
    QFile file(realPath);
    if (!QFileInfo(realPath).isFile() || !file.open(QIODevice::ReadOnly))
        return std::nullopt;
    QByteArray bytes = file.readAll();
    if (file.error() != QFileDevice::NoError)
        return std::nullopt;
    return bytes;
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
    if (realPath.isEmpty())
        return false;
    // Unbuffered, so that a failing write is seen here: QSaveFile's commit does not report an error that
    // only its final buffer flush meets, and would rename a cut-off copy over the file.
    QSaveFile file(realPath);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Unbuffered))
        return false;
    if (file.write(bytes.data(), bytes.size()) != bytes.size() || file.error() != QFileDevice::NoError) {
        file.cancelWriting();
        return false;
    }
    return file.commit();
}

bool writeTextFile(const QString& realPath, const TextFile& file)
{
    return writeFileBytes(realPath, encodeTextFile(file));
}
