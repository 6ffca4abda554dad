// Text files: how the bytes of a game's text files become lines of QString and back. Game files are 8-bit
// Windows-1252 text; a file that starts with a UTF-8 byte order mark and is valid UTF-8 is read as UTF-8 and
// written back the same way. The profile functions (profile.h) read and rewrite files through this; so may
// any subsystem that reads a whole text file. Paths here are real Linux paths, already resolved
// (gamepath.h).
//
// Line ends: a line ends at LF, and a CR right before it belongs to the line end. Each line keeps its own
// end, so a rewrite leaves every line it does not change byte for byte as it was, whatever mix of CR LF and
// LF the file holds. Lines the program adds take the file's own style (the end of its first ended line),
// and CR LF in a file that has none yet. A lone CR is an ordinary character of its line.
//
// Every rewrite replaces the whole file atomically (written beside it, then renamed over it): a crash, a
// full disk or any other failure leaves the old file exactly as it was.
#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QList>
#include <QString>
#include <QStringView>
#include <cstdint>
#include <optional>

enum class TextEncoding : uint8_t { Windows1252, Utf8WithBom };
enum class LineEnd : uint8_t { None, Lf, CrLf };

struct TextLine {
    QString text;             // without its line end
    LineEnd end = LineEnd::CrLf; // None only for a last line that the file does not end
};

struct TextFile {
    TextEncoding encoding = TextEncoding::Windows1252;
    QList<TextLine> lines;

    // The end for a line the program adds: the file's own style, CR LF when it has none.
    LineEnd newLineEnd() const;
};

// Windows-1252: Latin-1 with the printable characters of 0x80-0x9F; the five bytes the code page leaves
// undefined (0x81, 0x8D, 0x8F, 0x90, 0x9D) stand for the control characters of the same number, so every
// byte sequence decodes and encodes back unchanged.
QString decodeWindows1252(QByteArrayView bytes);
// Characters the code page lacks become "?".
QByteArray encodeWindows1252(QStringView text);

TextFile decodeTextFile(QByteArrayView bytes);
QByteArray encodeTextFile(const TextFile& file);

// The file's bytes; nothing when it is missing, not a regular file or unreadable.
std::optional<QByteArray> readFileBytes(const QString& realPath);
std::optional<TextFile> readTextFile(const QString& realPath);

// Replaces (or creates) the file atomically. False when it failed; the old file is then untouched.
bool writeFileBytes(const QString& realPath, QByteArrayView bytes);
bool writeTextFile(const QString& realPath, const TextFile& file);
